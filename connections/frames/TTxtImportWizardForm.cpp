/*
 * Runs a text import wizard of three pages: kind of file, then delimiter or column breaks, then
 * the columns' names, types and sizes. One TTxtWizard, FWizard, shows the file and gives access to
 * its layout; the page controls read and change that layout. SetFileName has to come before
 * InitPages, which guesses the layout from the loaded file. AfterPageChange then sets the mode of
 * FWizard for the page entered and moves the single preview there. Steps that can change the
 * extent of the preview end in UpdateScrollBars.
 */
#include "connections/frames/TTxtImportWizardForm.h"

#include "connections/ConnectionTexts.h"
#include "connections/frames/TTxtImportWizardAdvancedForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Page numbers start at 1 but the widget indexes of Pages() at 0, hence the ToPage - 1 in
// AfterPageChange.
constexpr int StartPageNo = 1;
constexpr int LayoutPageNo = 2;
constexpr int ColumnsPageNo = 3;

// Answers the widget in its own type, so it can be made and named in one expression, even in the
// initializer list.
template <typename Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *Hint(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The scroll bars take m_preview as parent, so the class must declare m_preview before them.
TTxtImportWizardForm::TTxtImportWizardForm(QWidget *parent)
    : TWizardForm(parent)
    , FWizard(Named(new TTxtWizard, "FWizard"))
    , m_preview(new QWidget(StartPage()))
    , m_horzBar(Named(new QScrollBar(Qt::Horizontal, m_preview), "sbHorz"))
    , m_vertBar(Named(new QScrollBar(Qt::Vertical, m_preview), "sbVert"))
{
    setWindowTitle(ConnectionTexts::TxtWizardCaption);
    // FWizard was made without a parent. From here the preview owns it, and it moves from page to
    // page together with its scroll bars.
    FWizard->setParent(m_preview);
    auto *previewLayout = new QGridLayout(m_preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    previewLayout->addWidget(FWizard, 0, 0);
    previewLayout->addWidget(m_vertBar, 0, 1);
    previewLayout->addWidget(m_horzBar, 1, 0);
    connect(m_horzBar, &QScrollBar::valueChanged, FWizard, &TTxtWizard::SetOffsetX);
    connect(m_vertBar, &QScrollBar::valueChanged, FWizard, &TTxtWizard::SetOffsetY);
    connect(FWizard, &TTxtWizard::OnActiveColumnChange, this, &TTxtImportWizardForm::ShowActiveColumn);
    // The ranges of the scroll bars depend on the visible size, so eventFilter watches for resizes
    // of FWizard.
    FWizard->installEventFilter(this);

    // The layout page is added before the columns page, to match the page numbers 2 and 3 above.
    BuildStartPage();
    BuildDelimiterPage();
    BuildColumnsPage();
    resize(640, 480);
}

void TTxtImportWizardForm::BuildStartPage()
{
    using namespace ConnectionTexts;
    QWidget *page = StartPage();
    m_delimited = Named(new QRadioButton(TxtWizardDelimited, page), "rbDelimited");
    m_fixed = Named(new QRadioButton(TxtWizardFixed, page), "rbFixed");
    m_header = Named(new QCheckBox(TxtWizardHasHeader, page), "cbHeader");
    auto *choices = new QGridLayout;
    choices->addWidget(m_delimited, 0, 0);
    choices->addWidget(Hint(TxtWizardDelimitedHint, page), 0, 1);
    choices->addWidget(m_fixed, 1, 0);
    choices->addWidget(Hint(TxtWizardFixedHint, page), 1, 1);
    choices->addWidget(m_header, 2, 0);
    choices->addWidget(Hint(TxtWizardHeaderHint, page), 2, 1);
    choices->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(choices);
    // The stretch gives the preview the height the choices do not use.
    layout->addWidget(m_preview, 1);
}

void TTxtImportWizardForm::BuildDelimiterPage()
{
    using namespace ConnectionTexts;
    QWidget *page = AddPage(QStringLiteral("tabLayout"));
    m_delimiterBox = Named(new QWidget(page), "pnlDelimiter");
    m_tab = Named(new QRadioButton(TxtWizardTab, m_delimiterBox), "rbTab");
    m_semicolon = Named(new QRadioButton(TxtWizardSemicolon, m_delimiterBox), "rbSemicolon");
    m_comma = Named(new QRadioButton(TxtWizardComma, m_delimiterBox), "rbComma");
    m_other = Named(new QRadioButton(TxtWizardOther, m_delimiterBox), "rbOther");
    m_otherText = Named(new QLineEdit(m_delimiterBox), "eOther");
    m_otherText->setMaxLength(1);
    m_otherText->setMaximumWidth(40);
    m_otherText->setEnabled(false);
    // The group makes the four options exclusive, so checking one from code also unchecks the
    // others.
    auto *group = new QButtonGroup(m_delimiterBox);
    for (QRadioButton *option : {m_tab, m_semicolon, m_comma, m_other})
        group->addButton(option);
    m_tab->setChecked(true);
    auto *options = new QHBoxLayout(m_delimiterBox);
    options->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton *option : {m_tab, m_semicolon, m_comma, m_other})
        options->addWidget(option);
    options->addWidget(m_otherText);
    options->addStretch();
    for (QRadioButton *option : {m_tab, m_semicolon, m_comma, m_other}) {
        // clicked is not sent for setChecked, nor textEdited for setText. EnterLayoutPage can thus
        // set the option and the text first and then call DelimiterChosen once.
        connect(option, &QRadioButton::clicked, this, &TTxtImportWizardForm::DelimiterChosen);
    }
    connect(m_otherText, &QLineEdit::textEdited, this, &TTxtImportWizardForm::DelimiterChosen);

    // Shares the page with the delimiter options; EnterLayoutPage shows one of the two.
    m_widthsBox = Named(new QWidget(page), "pnlWidths");
    auto *hints = new QVBoxLayout(m_widthsBox);
    hints->setContentsMargins(0, 0, 0, 0);
    hints->addWidget(Hint(TxtWizardBreakHint1, m_widthsBox));
    hints->addWidget(Hint(TxtWizardBreakHint2, m_widthsBox));
    hints->addWidget(Hint(TxtWizardBreakHint3, m_widthsBox));

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_delimiterBox);
    layout->addWidget(m_widthsBox);
}

void TTxtImportWizardForm::BuildColumnsPage()
{
    using namespace ConnectionTexts;
    QWidget *page = AddPage(QStringLiteral("tabColumns"));
    m_name = Named(new QLineEdit(page), "eName");
    m_dataType = Named(new QComboBox(page), "cbDataType");
    // The order of the names must follow the values of TTxtDataType, because the index is cast to
    // the type in TypeChosen and back in ShowActiveColumn.
    m_dataType->addItems(TxtWizardTypeNames);
    m_size = Named(new QLineEdit(page), "eSize");
    m_size->setMaximumWidth(60);
    m_sizeLabel = new QLabel(TxtWizardSize, page);
    m_sizeLabel->setBuddy(m_size);
    auto *advanced = Named(new QPushButton(TxtWizardAdvanced, page), "btnAdvanced");
    // Keeps this button from becoming the dialog's default, which would let Enter in a box open
    // the advanced settings.
    advanced->setAutoDefault(false);
    connect(m_name, &QLineEdit::textEdited, this, &TTxtImportWizardForm::NameEdited);
    // activated is sent only for the user's choice, so ShowActiveColumn can set the index without
    // running TypeChosen.
    connect(m_dataType, &QComboBox::activated, this, &TTxtImportWizardForm::TypeChosen);
    connect(m_size, &QLineEdit::textEdited, this, &TTxtImportWizardForm::SizeEdited);
    connect(advanced, &QPushButton::clicked, this, &TTxtImportWizardForm::EditAdvancedSettings);

    auto *boxes = new QHBoxLayout;
    auto *nameLabel = new QLabel(TxtWizardName, page);
    nameLabel->setBuddy(m_name);
    auto *typeLabel = new QLabel(TxtWizardDataType, page);
    typeLabel->setBuddy(m_dataType);
    boxes->addWidget(nameLabel);
    boxes->addWidget(m_name, 1);
    boxes->addWidget(typeLabel);
    boxes->addWidget(m_dataType);
    boxes->addWidget(m_sizeLabel);
    boxes->addWidget(m_size);
    boxes->addWidget(advanced);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Hint(TxtWizardColumnsHint, page));
    layout->addLayout(boxes);
}

bool TTxtImportWizardForm::Delimited() const
{
    return m_delimited->isChecked();
}

bool TTxtImportWizardForm::HasHeader() const
{
    return m_header->isChecked();
}

void TTxtImportWizardForm::SetFileName(const QString &FileName)
{
    // Loaded first, so m_fileName keeps its old value if loading throws.
    FWizard->LoadFromFile(FileName);
    m_fileName = FileName;
}

// Shows the file read by SetFileName as it is and guesses its layout; the
// header starts unchecked.
void TTxtImportWizardForm::InitPages()
{
    FWizard->SetHeader(false);
    FWizard->SetState(TxtWizardLayout::msPreview);
    m_horzBar->setValue(0);
    m_vertBar->setValue(0);
    // Any answer other than adDelimited counts as fixed width. The user can still change the
    // choice on the start page.
    if (FWizard->AutoDetect() == TxtWizardLayout::adDelimited)
        m_delimited->setChecked(true);
    else
        m_fixed->setChecked(true);
    m_header->setChecked(false);
}

void TTxtImportWizardForm::AfterPageChange(int FromPage, int ToPage, bool)
{
    switch (ToPage) {
    case StartPageNo:
        SetInfo(ConnectionTexts::TxtWizardChooseType);
        FWizard->SetState(TxtWizardLayout::msPreview);
        break;
    case LayoutPageNo: EnterLayoutPage(FromPage == StartPageNo); break;
    case ColumnsPageNo: EnterColumnsPage(); break;
    default: break;
    }
    // Comes after the switch, so the scroll bars are fitted to the mode just set and to the page
    // the preview now sits on. Page 2, for example, is widget 1.
    ShowPreviewOn(Pages()->widget(ToPage - 1));
    UpdateScrollBars();
}

void TTxtImportWizardForm::ShowPreviewOn(QWidget *Page)
{
    // Without this test a preview that is already in place would be added to the same layout
    // again.
    if (m_preview->parentWidget() == Page)
        return;
    m_preview->setParent(Page);
    // The cast relies on each page having a box layout. The three pages built here do, and a new
    // page that shows the preview needs one too.
    static_cast<QBoxLayout *>(Page->layout())->addWidget(m_preview, 1);
    // setParent hides a widget, so it has to be shown again.
    m_preview->show();
}

// FromStart is true when the user comes from page 1: the header choice is applied and the layout
// is set up afresh. On the way back from the columns page only the mode is restored, so the
// delimiter or breaks chosen before stay.
void TTxtImportWizardForm::EnterLayoutPage(bool FromStart)
{
    if (FromStart)
        FWizard->SetHeader(m_header->isChecked());
    m_delimiterBox->setVisible(Delimited());
    m_widthsBox->setVisible(!Delimited());
    if (Delimited()) {
        SetInfo(ConnectionTexts::TxtWizardSetDelimiter);
        if (!FromStart) {
            FWizard->SetState(TxtWizardLayout::msDelimiter);
            return;
        }
        const QChar delimiter = FWizard->Layout().Delimiter();
        // A delimiter without a button of its own selects "Other": '|' is put into the box as
        // text. A null delimiter leaves the box empty, and DelimiterChosen then shows plain lines.
        QRadioButton *option = delimiter == u'\t' ? m_tab
                               : delimiter == u';' ? m_semicolon
                               : delimiter == u',' ? m_comma
                                                   : m_other;
        option->setChecked(true);
        if (option == m_other)
            m_otherText->setText(delimiter.isNull() ? QString() : QString(delimiter));
        DelimiterChosen();
    } else {
        SetInfo(ConnectionTexts::TxtWizardSetWidths);
        FWizard->SetState(TxtWizardLayout::msFixed);
        // Guessing again on the way back would replace the breaks the user has set.
        if (FromStart)
            FWizard->AutoFixedCols();
    }
}

// Comma means CSV, the others not; without a delimiter (an empty "Other")
// the preview shows the plain lines.
void TTxtImportWizardForm::DelimiterChosen()
{
    m_otherText->setEnabled(m_other->isChecked());
    // A default QChar is the null character, and it stays so when "Other" is checked with an empty
    // box.
    QChar delimiter;
    if (m_tab->isChecked())
        delimiter = u'\t';
    else if (m_semicolon->isChecked())
        delimiter = u';';
    else if (m_comma->isChecked())
        delimiter = u',';
    else if (!m_otherText->text().isEmpty())
        delimiter = m_otherText->text().front();
    FWizard->SetCsvFormat(m_comma->isChecked());
    // CalcDelimiterColumns takes no argument, so the delimiter and the CSV flag have to be in
    // place before it runs.
    FWizard->Layout().SetDelimiter(delimiter);
    if (delimiter.isNull()) {
        FWizard->SetState(TxtWizardLayout::msPreview);
    } else {
        FWizard->CalcDelimiterColumns();
        FWizard->SetState(TxtWizardLayout::msDelimiter);
    }
    UpdateScrollBars();
}

void TTxtImportWizardForm::EnterColumnsPage()
{
    SetInfo(ConnectionTexts::TxtWizardSelectColumns);
    if (Delimited()) {
        // Columns already measured are kept: one page back and forward again, with the same
        // delimiter, does not measure them anew.
        if (FWizard->Layout().Columns().isEmpty())
            FWizard->CalcDelimiterColumns();
        FWizard->SetState(TxtWizardLayout::msDelimiterCols);
    } else {
        // Runs at each entry, as the breaks may have been changed on the page before.
        FWizard->CalcFixedColumns();
        FWizard->SetState(TxtWizardLayout::msFixedCols);
    }
    ShowActiveColumn();
}

void TTxtImportWizardForm::ShowActiveColumn()
{
    const int active = FWizard->ActiveColumn();
    // A negative index means that no column is active; the boxes then keep what they show.
    if (active < 0)
        return;
    const TTxtWizard::TTxtColumn &column = FWizard->Layout().Columns().at(active);
    // Marks the changes below as made by code: NameEdited and SizeEdited return at once while it
    // is set and do not write the values back into the layout.
    m_filling = true;
    m_name->setText(column.Name);
    m_dataType->setCurrentIndex(int(column.DataType));
    m_size->setText(QString::number(column.Width));
    // Only text columns have a size the user can edit, so label and box are hidden for the other
    // types.
    const bool text = column.DataType == TxtWizardLayout::tdtText;
    m_size->setVisible(text);
    m_sizeLabel->setVisible(text);
    m_filling = false;
}

void TTxtImportWizardForm::NameEdited(const QString &Text)
{
    if (m_filling)
        return;
    FWizard->Layout().SetColumnName(FWizard->ActiveColumn(), Text);
    // The name went into the layout, so the preview is asked to repaint and show it.
    FWizard->update();
}

void TTxtImportWizardForm::TypeChosen(int Index)
{
    FWizard->Layout().SetColumnType(FWizard->ActiveColumn(), TxtWizardLayout::TTxtDataType(Index));
    // The type decides whether the size box is visible, so the boxes are filled again.
    ShowActiveColumn();
}

// A text that is not an integer leaves the width as it was.
void TTxtImportWizardForm::SizeEdited(const QString &Text)
{
    if (m_filling)
        return;
    // SetColumnSize answers whether it took the text. Only then is the maximum width computed
    // again, and before the scroll bars, so that they are fitted to the new width.
    if (FWizard->Layout().SetColumnSize(FWizard->ActiveColumn(), Text)) {
        FWizard->CalcMaxWidth();
        UpdateScrollBars();
    }
}

void TTxtImportWizardForm::EditAdvancedSettings()
{
    TTxtImportWizardAdvancedForm dialog(this);
    // The CSV flag comes from FWizard, the rest from m_settings. Neither changes if the dialog is
    // cancelled.
    dialog.SetSettings(m_settings, FWizard->CsvFormat());
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_settings = dialog.Settings();
    // Set before the columns are measured again below. DelimiterChosen sets the flag from the
    // comma button, so the value chosen here lasts until a delimiter is applied again.
    FWizard->SetCsvFormat(dialog.CsvFormat());
    // Only a delimited file has delimited columns to measure anew; a
    // fixed-width file keeps its columns.
    if (Delimited() && !FWizard->Layout().Delimiter().isNull()) {
        FWizard->CalcDelimiterColumns();
        UpdateScrollBars();
    }
}

void TTxtImportWizardForm::UpdateScrollBars()
{
    FWizard->CalcScrollBars(m_horzBar, m_vertBar);
}

bool TTxtImportWizardForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FWizard && Event->type() == QEvent::Resize)
        UpdateScrollBars();
    // The resize is only observed here; the base class decides whether an event is held back.
    return TWizardForm::eventFilter(Watched, Event);
}
