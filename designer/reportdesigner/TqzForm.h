#pragma once

#include <QDialog>
#include <QString>

// The window base of the report designer's windows. A window that sets
// FSavePosToIni when it is made takes its stored placement each time it is
// shown and stores it when it closes, in section "FormPlacement" of the
// settings file under its window ID (FWindowID, else its class name).
//
// Closing goes through CloseQuery wherever it starts (the close box,
// Escape, accept or reject), so a window that refuses to close stays open.
class TqzForm : public QDialog
{
    Q_OBJECT

public:
    explicit TqzForm(QWidget *parent = nullptr);

    // The program-wide settings file.
    static QString GetAppIni();

    // Restores the position from Placement, or from the settings file when
    // Placement is empty. A sizeable window takes the whole placement text
    // where it fits the screen; any other window takes only left and top of
    // its stored text (raising the number conversion error when they are
    // not whole numbers), and keeps where it is when they would put it off
    // every screen.
    void LoadPosition(const QString &Placement = QString());
    // Stores the placement text under the window ID.
    void SavePosition();

    QString WindowID() const;
    QString PrintID() const;

    // False keeps the window open; the window's own question goes here.
    virtual bool CloseQuery() { return true; }

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    // Runs once closing is allowed and the placement is stored, before the
    // window hides.
    virtual void FormClose() {}

    bool FSavePosToIni = false;
    QString FWindowID;
    QString FPrintID;

private:
    bool isSizeable() const;
    void loadStoredPosition();
    void loadDialogPosition();
    void reenterFocus();

    bool FTranslated = false;
};
