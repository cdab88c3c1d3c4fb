/*
 * Shows action names with their pictures in a small window that floats above the others, and
 * passes a chosen name to the callback it was given. Double click and Enter both end in goToItem.
 * The names are fixed at construction, so later changes to the script do not show up in an open
 * window.
 */
#include "designer/TReferencesForm.h"

#include "designer/ActionImageList.h"
#include "designer/ActionRowDelegate.h"
#include "designer/DesignerTexts.h"
#include "designer/TDataModuleDesigner.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

TReferencesForm::TReferencesForm(const QString &name, const QStringList &names,
                                 const QList<int> &images, std::function<void(const QString &)> goTo, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , lbReferences(new QListWidget(this))
    , m_goTo(std::move(goTo))
{
    setObjectName("ReferencesForm");
    // Closing deletes the object, so it must be created with new and the creator must not keep a
    // plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(DesignerTexts::ReferencesCaption + name);
    lbReferences->setObjectName("lbReferences");
    lbReferences->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
    lbReferences->setItemDelegate(new ActionRowDelegate(GetImagesActions(), lbReferences));
    for (qsizetype row = 0; row < names.size(); ++row) {
        auto *item = new QListWidgetItem(names.at(row), lbReferences);
        // The list of images may be shorter than the names: with three names and two images, the
        // third row gets -1 and so the picture for no action.
        const int image = images.value(row, -1);
        item->setData(ActionRowDelegate::ImageRole, image < 0 ? ActionImageList::NoActionImage : image);
    }
    lbReferences->installEventFilter(this);
    connect(lbReferences, &QListWidget::itemDoubleClicked, this, &TReferencesForm::goToItem);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbReferences);
    resize(300, 250);
}

bool TReferencesForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbReferences && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The current item may be null in an empty list; goToItem checks for that.
            goToItem(lbReferences->currentItem());
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TReferencesForm::goToItem(QListWidgetItem *item)
{
    // A row whose text is just a dash is no target, and an empty callback is skipped because
    // calling it would throw. Nothing here closes the window after a jump, so further rows can be
    // visited.
    if (item && item->text() != u'-' && m_goTo)
        m_goTo(item->text());
}
