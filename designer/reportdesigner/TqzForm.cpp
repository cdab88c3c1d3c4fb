/*
 * Gives the report designer's windows their common behaviour around showing and closing. When the
 * program shows a window, it is translated the first time, takes its stored placement if it asked
 * for that, and has its focus handed out again. Closing runs through done, which asks CloseQuery,
 * stores the placement, calls FormClose and only then hides the window. Loading and saving use the
 * same settings section, keyed by WindowID.
 */
#include "designer/reportdesigner/TqzForm.h"

#include "core/files/IniUtils.h"
#include "core/gui/CommandGuard.h"
#include "core/gui/FormPlacement.h"
#include "core/gui/TranslateForm.h"
#include "core/support/Exception.h"
#include "designer/reportdesigner/ReportDesignerDialogs.h"
#include "designer/reportdesigner/ReportDesignerTexts.h"

#include <QApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>

namespace T = ReportDesignerTexts;

namespace {

int WholeNumber(const QString &Text)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(T::NotAValidInteger.arg(Text));
    return value;
}

bool OnSomeScreen(const QRect &Frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(),
                       [&Frame](const QScreen *screen) { return screen->geometry().intersects(Frame); });
}

} // namespace

TqzForm::TqzForm(QWidget *parent)
    : QDialog(parent)
{
}

QString TqzForm::GetAppIni()
{
    // The program's own file and the designer's file in the product data
    // folder are one file here, so the name never changes at start-up.
    return ReportDesignerSettingsFile();
}

QString TqzForm::WindowID() const
{
    return FWindowID.isEmpty() ? QString::fromLatin1(metaObject()->className()) : FWindowID;
}

QString TqzForm::PrintID() const
{
    return FPrintID.isEmpty() ? QString::fromLatin1(metaObject()->className()) : FPrintID;
}

bool TqzForm::isSizeable() const
{
    // A window of fixed size has equal minimum and maximum sizes; one that is fixed in a single
    // direction still counts as sizeable.
    return minimumSize() != maximumSize();
}

void TqzForm::LoadPosition(const QString &Placement)
{
    if (!isSizeable()) {
        loadDialogPosition();
        return;
    }
    const QString text = Placement.isEmpty()
                             ? IniReadString(GetAppIni(), T::SectionFormPlacement, WindowID(), QString())
                             : Placement;
    SetFormPlacement(this, text);
}

void TqzForm::loadDialogPosition()
{
    QString text = IniReadString(GetAppIni(), T::SectionFormPlacement, WindowID(), QString());
    if (text.isEmpty())
        return;
    // Both separators are accepted: "120;80" and "120|80" give left 120 and top 80. A missing
    // field reads as empty text, which WholeNumber refuses.
    text.replace(u';', u'|');
    const QStringList fields = text.split(u'|');
    const int left = WholeNumber(fields.value(0));
    const int top = WholeNumber(fields.value(1));
    // A dialog stored on a screen that is gone stays where it would open.
    if (OnSomeScreen(QRect(QPoint(left, top), frameGeometry().size())))
        move(left, top);
}

void TqzForm::SavePosition()
{
    IniWriteString(GetAppIni(), T::SectionFormPlacement, WindowID(), GetFormPlacement(this));
}

void TqzForm::showEvent(QShowEvent *event)
{
    // A spontaneous event comes from the window system, for instance when a minimized window
    // returns, and must not move the window back.
    if (!event->spontaneous()) {
        if (!FTranslated) {
            FTranslated = true;
            TranslateForm(this);
        }
        if (FSavePosToIni)
            RunCommand([this] { LoadPosition(); });
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        reenterFocus();
}

void TqzForm::reenterFocus()
{
    // The focused control of the active window is left and entered again,
    // so that it takes the focus afresh after this window appeared.
    QWidget *active = QApplication::activeWindow();
    QWidget *focused = active ? active->focusWidget() : nullptr;
    if (!focused)
        return;
    // The Tab reason makes a line edit select its whole text, as if the user had tabbed into it.
    focused->clearFocus();
    focused->setFocus(Qt::TabFocusReason);
}

void TqzForm::done(int r)
{
    if (!CloseQuery())
        return;
    // The placement is taken while the window is still visible.
    if (FSavePosToIni)
        SavePosition();
    FormClose();
    QDialog::done(r);
}
