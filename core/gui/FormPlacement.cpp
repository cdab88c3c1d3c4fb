/*
 * Turns a window's position, size and maximised state into one text and back, and keeps that text
 * in an ini file. Load and Save supply the program's own ini file to Read and Write, which choose
 * the key; the format is left to PlacementText.
 */
#include "core/gui/FormPlacement.h"

#include "core/files/IniUtils.h"
#include "core/files/PlacementText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString Section = QStringLiteral("FormPlacement");

QString keyOf(const QWidget *form)
{
    // Windows of one class without object names share a key, so the last one written wins.
    return form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className())
                                        : form->objectName();
}

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

} // namespace

QString GetFormPlacement(const QWidget *Form)
{
    // pos() includes the window frame and size() does not; move() and resize() take the same
    // measures, so the values fit when restored.
    return PlacementText::format(QRect(Form->pos(), Form->size()), Form->isMaximized());
}

void SetFormPlacement(QWidget *Form, const QString &Text)
{
    const QRect current(Form->pos(), Form->size());
    const PlacementText::Applied applied = PlacementText::apply(Text, current, screenSize());
    // Position and size are compared separately, so a part that did not change causes no call.
    if (applied.geometry.topLeft() != current.topLeft())
        Form->move(applied.geometry.topLeft());
    if (applied.geometry.size() != current.size())
        Form->resize(applied.geometry.size());
    if (applied.maximize)
        Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
}

void ReadFormPlacement(QWidget *Form, const QString &IniFileName)
{
    SetFormPlacement(Form, IniReadString(IniFileName, Section, keyOf(Form), QString()));
}

bool WriteFormPlacement(const QWidget *Form, const QString &IniFileName)
{
    return IniWriteString(IniFileName, Section, keyOf(Form), GetFormPlacement(Form));
}

void LoadFormPlacement(QWidget *Form)
{
    ReadFormPlacement(Form, AppIniFileName());
}

bool SaveFormPlacement(const QWidget *Form)
{
    return WriteFormPlacement(Form, AppIniFileName());
}
