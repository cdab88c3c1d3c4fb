#pragma once

#include <QColor>
#include <QDialog>
#include <QListWidget>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMouseEvent;
class QPushButton;
class QTextEdit;
class QToolBar;
class TDropDownForm3;

// The string-list editor ("Edit strings"), which is also a small rich-text
// editor: with its toolbar the selection's font, style, alignment, bullets
// and colour can be set, and the toolbar follows the selection.
class TStringsEditorForm : public QDialog
{
    Q_OBJECT

public:
    explicit TStringsEditorForm(QWidget *Parent = nullptr);
    // Closes a popup of the editor that is still open.
    ~TStringsEditorForm() override;

    // The editor's text as lines.
    QStringList Lines() const;
    void SetLines(const QStringList &Lines);

    QColor SelectedColor() const { return FSelectedColor; }
    // The list of the open font name or size popup, null when none.
    QListWidget *FontList() const { return FList; }
    int DropDownType() const { return FDropDownType; }

    QToolBar *ToolBar1;
    QTextEdit *RichEdit1;
    QPushButton *bntOK;
    QPushButton *btnCancel;

    QAction *actFontName;
    QAction *actFontSize;
    QAction *actBold;
    QAction *actItalic;
    QAction *actUnderline;
    QAction *actAlignLeft;
    QAction *actCenter;
    QAction *actAlignRight;
    QAction *actBullets;
    QAction *actFontColor;

private:
    void createToolBar();
    void applyStyle(QAction *Action);
    void applyAlignment(QAction *Action);
    void applyBullets(bool On);
    void showColorPopup();
    void pickColor(const QColor &Color);
    void showFontPopup(int DropDownType);
    void fontListClick(TDropDownForm3 *Sender, QMouseEvent *Message, bool &CloseDropDown, bool &Handled);
    void fontListKey(TDropDownForm3 *Sender, QKeyEvent *Message, bool &CloseDropDown, bool &Handled);
    void applyFontItem(int Row);
    void selectionChanged();
    void drawColorImage();

    QColor FSelectedColor = Qt::black;
    int FDropDownType = 0;
    QPointer<QListWidget> FList;
    bool FUpdating = false;
};
