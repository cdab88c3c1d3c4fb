#include "designer/TReferencesForm.h"

#include "designer/DesignerTexts.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

TReferencesForm::TReferencesForm(const QString &name, const QStringList &names,
                                 std::function<void(const QString &)> goTo, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , lbReferences(new QListWidget(this))
    , m_goTo(std::move(goTo))
{
    setObjectName("ReferencesForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(DesignerTexts::ReferencesCaption + name);
    lbReferences->setObjectName("lbReferences");
    lbReferences->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
    for (const QString &entry : names) {
        auto *item = new QListWidgetItem(entry, lbReferences);
        item->setSizeHint(QSize(-1, entry == u'-' ? 8 : 22));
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
    if (item && item->text() != u'-' && m_goTo)
        m_goTo(item->text());
}
