/*
 * Builds named input boxes and tab pages of labelled rows, and converts between a separator
 * character and its box text, with a null character and an empty text standing for each other.
 */
#include "connections/frames/FormatPages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

QLineEdit *NamedBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QCheckBox *NamedCheck(QWidget *parent, const QString &caption, const char *name)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

void AddFormatPage(QTabWidget *tabs, const QString &caption, const QList<std::pair<QString, QWidget *>> &rows)
{
    auto *page = new QWidget(tabs);
    auto *form = new QFormLayout(page);
    for (const auto &[label, control] : rows) {
        // The control moves to the page, which owns it from then on, whatever parent it was
        // created with.
        control->setParent(page);
        if (label.isEmpty())
            form->addRow(control);
        else
            form->addRow(label, control);
    }
    tabs->addTab(page, caption);
}

QChar FirstCharacter(const QLineEdit *box)
{
    // front() needs a non-empty string, hence the test.
    return box->text().isEmpty() ? QChar() : box->text().front();
}

QString CharacterText(QChar character)
{
    return character.isNull() ? QString() : QString(character);
}
