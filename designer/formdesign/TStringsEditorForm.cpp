/*
 * Edits lines of text in a rich-text box and keeps a formatting toolbar in step with the cursor.
 * Toolbar actions change the format of the selection through the apply methods; cursor and format
 * changes come back through selectionChanged, which only sets check marks and the colour icon. The
 * two directions do not loop, because the actions are connected by triggered, which setChecked
 * does not emit. Font and colour choices go through a drop-down popup whose callbacks call back
 * into the form, so the destructor closes a popup anchored here. Lines and SetLines carry plain
 * text only, so formatting is not part of the result.
 */
#include "designer/formdesign/TStringsEditorForm.h"

#include "designer/formdesign/FormDesignTexts.h"
#include "designer/formdesign/StringsEditorGlyphs.h"
#include "designer/formdesign/TDropDownForm3.h"
#include "designer/formdesign/TqzDropDownButton.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The values of FDropDownType. applyFontItem reads them to decide whether the picked text is a
// family or a point size.
enum { FontNames = 0, FontSizes = 1 };

// Paragraph alignments by action tag: 0 left, 1 right, 2 centre.
Qt::Alignment alignmentOfTag(int tag)
{
    // The tags are numbers of their own, not toolbar positions: centre is the middle button but
    // has tag 2. An unknown tag counts as left.
    switch (tag) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

int tagOfAlignment(Qt::Alignment alignment)
{
    // The flags are tested one by one because an alignment may carry vertical bits too. Anything
    // that is neither right nor centred, such as justified text, gives 0 and so shows as left.
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    return 0;
}

// The colour grid of the font colour popup, row by row.
const QList<QColor> &gridColors()
{
    // Built on the first call and shared afterwards, so the reference returned stays valid. The 16
    // entries fill four rows of ColorGridColumns; changing the count changes the number of rows in
    // the popup.
    static const QList<QColor> colors{
        QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00), QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80),
        QColor(0xFF, 0x00, 0x00), QColor(0x80, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0x80, 0x80, 0x00),
        QColor(0x00, 0xFF, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x00, 0xFF, 0xFF), QColor(0x00, 0x80, 0x80),
        QColor(0x00, 0x00, 0xFF), QColor(0x00, 0x00, 0x80), QColor(0xFF, 0x00, 0xFF), QColor(0x80, 0x00, 0x80)};
    return colors;
}

constexpr int ColorGridColumns = 4;
constexpr int ColorButtonSize = 20;
// The most rows a font popup shows without scrolling; a shorter list gets a shorter popup.
constexpr int FontListRows = 12;

} // namespace

TStringsEditorForm::TStringsEditorForm(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(FormDesignTexts::EditStrings);
    resize(500, 350);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // Without wrapping, each string stays on one visual line, so what looks like a line is one
    // entry of the list.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    // Tab types a tab character into the text instead of moving to the buttons.
    RichEdit1->setTabChangesFocus(false);
    RichEdit1->setAcceptRichText(true);

    bntOK = new QPushButton(FormDesignTexts::OK, this);
    bntOK->setObjectName(QStringLiteral("bntOK"));
    btnCancel = new QPushButton(FormDesignTexts::Cancel, this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(bntOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(bntOK);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(ToolBar1);
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(bottom);

    // The order matters: ToolBar1 must exist before this call, and the actions must exist before
    // the signals below are connected, since selectionChanged uses them at once. drawColorImage
    // then replaces the icon that actFontColor got here.
    createToolBar();
    connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, &TStringsEditorForm::selectionChanged);
    connect(RichEdit1, &QTextEdit::currentCharFormatChanged, this, &TStringsEditorForm::selectionChanged);
    drawColorImage();
}

TStringsEditorForm::~TStringsEditorForm()
{
    // Its handlers call into this editor.
    TDropDownForm3 *popup = ActiveDropDownForm();
    // The active popup may belong to another window, so it is closed only if its anchor button
    // lies inside this editor. This has to happen in the destructor body, while the toolbar and
    // its buttons still exist.
    if (popup && popup->DropDownControl && isAncestorOf(popup->DropDownControl))
        popup->CloseDropDown();
}

void TStringsEditorForm::createToolBar()
{
    // Counts up with each call of add, so the order of the calls is the numbering of the glyphs:
    // font name takes 0, bold 2, font colour 9. Inserting or moving an action shifts the glyphs of
    // those after it.
    int glyph = 0;
    const auto add = [&](const QString &caption, const QString &button, bool checkable) {
        auto *action = new QAction(QIcon(StringsEditorGlyphs::Glyph(glyph++)), caption, this);
        action->setToolTip(caption);
        action->setCheckable(checkable);
        ToolBar1->addAction(action);
        // The toolbar creates the button in addAction, so widgetForAction finds it only after that
        // call.
        ToolBar1->widgetForAction(action)->setObjectName(button);
        return action;
    };
    actFontName = add(FormDesignTexts::FontName, QStringLiteral("btnFontName"), false);
    actFontSize = add(FormDesignTexts::FontSize, QStringLiteral("btnFontSize"), false);
    ToolBar1->addSeparator();
    actBold = add(FormDesignTexts::Bold, QStringLiteral("btnBold"), true);
    actItalic = add(FormDesignTexts::Italic, QStringLiteral("btnItalic"), true);
    actUnderline = add(FormDesignTexts::Underline, QStringLiteral("btnUndeline"), true);
    ToolBar1->addSeparator();
    actAlignLeft = add(FormDesignTexts::AlignLeft, QStringLiteral("btnLeft"), true);
    actCenter = add(FormDesignTexts::Center, QStringLiteral("btnCenter"), true);
    actAlignRight = add(FormDesignTexts::AlignRight, QStringLiteral("btnRight"), true);
    // These tags must match alignmentOfTag and tagOfAlignment, which translate them in both
    // directions.
    actAlignLeft->setData(0);
    actCenter->setData(2);
    actAlignRight->setData(1);
    auto *alignments = new QActionGroup(this);
    // Exclusive, so checking one alignment unchecks the others; selectionChanged relies on this
    // and sets only the matching one.
    alignments->setExclusive(true);
    for (QAction *action : {actAlignLeft, actCenter, actAlignRight})
        alignments->addAction(action);
    actAlignLeft->setChecked(true);
    ToolBar1->addSeparator();
    actBullets = add(FormDesignTexts::Bullets, QStringLiteral("btnBullets"), true);
    ToolBar1->addSeparator();
    actFontColor = add(FormDesignTexts::FontColor, QStringLiteral("btnColor"), false);

    // triggered comes from the user's action and not from setChecked. With toggled instead, moving
    // the cursor would apply formats to the text again.
    for (QAction *action : {actBold, actItalic, actUnderline})
        connect(action, &QAction::triggered, this, [this, action] { applyStyle(action); });
    for (QAction *action : {actAlignLeft, actCenter, actAlignRight})
        connect(action, &QAction::triggered, this, [this, action] { applyAlignment(action); });
    connect(actBullets, &QAction::triggered, this, &TStringsEditorForm::applyBullets);
    connect(actFontColor, &QAction::triggered, this, &TStringsEditorForm::showColorPopup);
    connect(actFontName, &QAction::triggered, this, [this] { showFontPopup(FontNames); });
    connect(actFontSize, &QAction::triggered, this, [this] { showFontPopup(FontSizes); });
}

QStringList TStringsEditorForm::Lines() const
{
    const QString text = RichEdit1->toPlainText();
    // split would turn an empty text into a list with one empty string, so the empty list is
    // returned here. A trailing line break does count: "a" followed by a break gives "a" and an
    // empty string.
    if (text.isEmpty())
        return {};
    return text.split(u'\n');
}

void TStringsEditorForm::SetLines(const QStringList &Lines)
{
    // Replacing the text moves the cursor and so fires selectionChanged; the flag makes it return
    // early, and the toolbar keeps its state until the next cursor or format change.
    FUpdating = true;
    RichEdit1->setPlainText(Lines.join(u'\n'));
    FUpdating = false;
}

void TStringsEditorForm::applyStyle(QAction *Action)
{
    // Only the one property is set, and merging leaves the others alone, so making mixed text bold
    // keeps its fonts and colours. Without a selection the format applies to what is typed next.
    QTextCharFormat format;
    if (Action == actBold)
        format.setFontWeight(Action->isChecked() ? QFont::Bold : QFont::Normal);
    else if (Action == actItalic)
        format.setFontItalic(Action->isChecked());
    else
        format.setFontUnderline(Action->isChecked());
    RichEdit1->mergeCurrentCharFormat(format);
}

void TStringsEditorForm::applyAlignment(QAction *Action)
{
    RichEdit1->setAlignment(alignmentOfTag(Action->data().toInt()));
}

void TStringsEditorForm::applyBullets(bool On)
{
    QTextCursor cursor = RichEdit1->textCursor();
    if (On) {
        // Puts the selected blocks, or the cursor's block when nothing is selected, into one new
        // list.
        cursor.createList(QTextListFormat::ListDisc);
        return;
    }
    QTextDocument *document = RichEdit1->document();
    QTextBlock block = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    while (block.isValid()) {
        // Blocks outside a list are passed over, so plain paragraphs in a mixed selection keep
        // their indent.
        if (QTextList *list = block.textList()) {
            list->remove(block);
            QTextCursor blockCursor(block);
            QTextBlockFormat format = block.blockFormat();
            // Taking a block out of a list leaves it with the list's indent as its own; without
            // the reset the text would stay shifted to the right.
            format.setIndent(0);
            blockCursor.setBlockFormat(format);
        }
        // Tested after the work and before moving on, so the last selected block is handled too.
        // With no selection, first and last are the same block and the loop runs once.
        if (block == last)
            break;
        block = block.next();
    }
}

void TStringsEditorForm::showColorPopup()
{
    // A second popup is not opened while one is active.
    if (DropDownActive())
        return;
    TDropDownForm3 *popup = CreateDropDownForm();
    popup->DropDownControl = ToolBar1->widgetForAction(actFontColor);
    // Clicks inside go on to the colour buttons.
    popup->OnDropDownClick = [](TDropDownForm3 *, QMouseEvent *, bool &CloseDropDown, bool &Handled) {
        CloseDropDown = false;
        Handled = false;
    };
    auto *grid = new QGridLayout(popup);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);
    const QList<QColor> &colors = gridColors();
    for (int i = 0; i < colors.size(); ++i) {
        auto *button = new TqzDropDownButton(popup);
        button->setFixedSize(ColorButtonSize, ColorButtonSize);
        button->SetColor(colors.at(i));
        connect(button, &TqzDropDownButton::OnClick, this, [this, color = colors.at(i)] { pickColor(color); });
        // Fills the grid row by row: entry 5 goes to row 5 / 4 = 1, column 5 % 4 = 1. Four columns
        // of 20 pixels and the two margins make 82 pixels, apart from the popup's own frame.
        grid->addWidget(button, i / ColorGridColumns, i % ColorGridColumns);
    }
    popup->adjustSize();
    QWidget *anchor = popup->DropDownControl;
    // Places the popup's top left corner at the bottom left of its toolbar button, in screen
    // coordinates.
    popup->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    ShowDropDownForm(popup);
}

void TStringsEditorForm::pickColor(const QColor &Color)
{
    TDropDownForm3 *popup = ActiveDropDownForm();
    // Hidden first so that it is gone while the text is recoloured, and closed last, because this
    // runs inside the click signal of a button that is the popup's child.
    if (popup)
        popup->hide();
    FSelectedColor = Color;
    RichEdit1->setTextColor(Color);
    drawColorImage();
    if (popup)
        popup->CloseDropDown();
}

void TStringsEditorForm::showFontPopup(int DropDownType)
{
    if (DropDownActive())
        return;
    // Must be set before a row can be picked, as applyFontItem interprets the row's text by it.
    FDropDownType = DropDownType;
    TDropDownForm3 *popup = CreateDropDownForm();
    QAction *action = DropDownType == FontSizes ? actFontSize : actFontName;
    popup->DropDownControl = ToolBar1->widgetForAction(action);
    popup->OnDropDownClick = [this](TDropDownForm3 *Sender, QMouseEvent *Message, bool &Close, bool &Handled) {
        fontListClick(Sender, Message, Close, Handled);
    };
    popup->OnDropDownKey = [this](TDropDownForm3 *Sender, QKeyEvent *Message, bool &Close, bool &Handled) {
        fontListKey(Sender, Message, Close, Handled);
    };
    // The popup owns the list. FList is a QPointer and becomes null when the list is deleted,
    // which is what the handlers below check.
    FList = new QListWidget(popup);
    FList->setFrameShape(QFrame::NoFrame);
    if (DropDownType == FontSizes) {
        FList->addItems(FormDesignTexts::FontSizes);
    } else {
        QStringList families = QFontDatabase::families();
        families.sort(Qt::CaseInsensitive);
        FList->addItems(families);
    }
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(FList);
    // For a text box 500 pixels wide, the list of names gets 250 pixels and the list of sizes 83.
    const int width = RichEdit1->width() / (DropDownType == FontSizes ? 6 : 2);
    // An empty list reports -1 as its row height; at least 1 keeps the popup's height positive.
    const int rowHeight = std::max(FList->sizeHintForRow(0), 1);
    // Twelve rows at most, plus the frame at top and bottom and the layout's two margins of 1:
    // rows of 16 pixels give 192 + 2 plus the frame.
    popup->resize(width, rowHeight * std::min<int>(int(FList->count()), FontListRows) + 2 * popup->frameWidth() + 2);
    QWidget *anchor = popup->DropDownControl;
    popup->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    ShowDropDownForm(popup);
    FList->setFocus();
}

void TStringsEditorForm::fontListClick(TDropDownForm3 *, QMouseEvent *Message, bool &CloseDropDown, bool &)
{
    if (!FList)
        return;
    // The position is taken from the screen and mapped to the viewport, so it does not matter
    // which widget of the popup the event was meant for.
    const QPoint onList = FList->viewport()->mapFromGlobal(Message->globalPosition().toPoint());
    if (!FList->viewport()->rect().contains(onList)) {
        // The list's frame or scroll bar: the click goes on to the list.
        CloseDropDown = false;
        return;
    }
    const QModelIndex index = FList->indexAt(onList);
    if (!index.isValid()) {
        // Empty space below the last row picks nothing and keeps the popup open. On a real row
        // CloseDropDown keeps the value the caller passed in.
        CloseDropDown = false;
        return;
    }
    applyFontItem(index.row());
}

void TStringsEditorForm::fontListKey(TDropDownForm3 *, QKeyEvent *Message, bool &CloseDropDown, bool &Handled)
{
    if (!FList)
        return;
    // Set for each key, since all of them are dealt with here, either directly or by passing a
    // copy to the list.
    Handled = true;
    const int count = FList->count();
    const int row = FList->currentRow();
    // Whole rows that fit into the viewport, and at least one, so the page keys always have a
    // step: 192 pixels of 16-pixel rows give 12.
    const int page = std::max(1, FList->viewport()->height() / std::max(FList->sizeHintForRow(0), 1));
    const auto moveTo = [&](int target) {
        // Clamped to the list, so Page Up from row 3 with a page of 12 lands on row 0. With no
        // current row (-1), Down also goes to row 0.
        if (count > 0)
            FList->setCurrentRow(std::clamp(target, 0, count - 1));
    };
    switch (Message->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no current row, Enter closes the popup and changes nothing.
        if (row >= 0)
            applyFontItem(row);
        CloseDropDown = true;
        break;
    case Qt::Key_PageUp:
        moveTo(row - page);
        break;
    case Qt::Key_PageDown:
        moveTo(row + page);
        break;
    case Qt::Key_Up:
        moveTo(row - 1);
        break;
    case Qt::Key_Down:
        moveTo(row + 1);
        break;
    default: {
        // Other keys, such as letters for the list's own search, go to the list as a new event, so
        // its accepted state does not affect Message.
        QKeyEvent copy(Message->type(), Message->key(), Message->modifiers(), Message->text(),
                       Message->isAutoRepeat(), ushort(Message->count()));
        QCoreApplication::sendEvent(FList, &copy);
        break;
    }
    }
}

void TStringsEditorForm::applyFontItem(int Row)
{
    const QString text = FList->item(Row)->text();
    QTextCharFormat format;
    if (FDropDownType == FontSizes)
        format.setFontPointSize(text.toDouble());
    else
        format.setFontFamilies({text});
    RichEdit1->mergeCurrentCharFormat(format);
    // Gives the keyboard back to the text, so typing goes on in the new font.
    RichEdit1->setFocus();
}

void TStringsEditorForm::selectionChanged()
{
    if (FUpdating)
        return;
    const QTextCharFormat format = RichEdit1->currentCharFormat();
    // Weights above bold, such as black, count as bold too.
    actBold->setChecked(format.fontWeight() >= QFont::Bold);
    actItalic->setChecked(format.fontItalic());
    actUnderline->setChecked(format.fontUnderline());
    actBullets->setChecked(RichEdit1->textCursor().currentList() != nullptr);
    const int tag = tagOfAlignment(RichEdit1->alignment());
    for (QAction *action : {actAlignLeft, actCenter, actAlignRight})
        if (action->data().toInt() == tag)
            action->setChecked(true);
    // Text without a colour of its own has no brush, and its colour would read as black whatever
    // the palette; the colour it is really drawn in comes from the palette.
    FSelectedColor = format.foreground().style() == Qt::NoBrush ? RichEdit1->palette().color(QPalette::Text)
                                                                 : format.foreground().color();
    drawColorImage();
}

void TStringsEditorForm::drawColorImage()
{
    actFontColor->setIcon(QIcon(StringsEditorGlyphs::ColorImage(FSelectedColor)));
}
