/*
 * Edits the connection, table and field settings of a family of CDS actions. The common base holds
 * the server, table id and login boxes, fetches table and field names with what is typed in them,
 * and remembers the last table id seen so that names are fetched again only after a change. The
 * value list editors add a page whose rows are rebuilt from those names with the typed values
 * kept, and the field editors add a box offering them. Derived classes extend Bindings, whose
 * entries pair a control's object name with an action property. Fetches started by a click, key,
 * tab or drop-down run through Showing, which turns exceptions into messages.
 */
#include "designer/editors/TEditorFormCds.h"

#include "actions/CdsListing.h"
#include "actions/TCdsAction.h"
#include "actions/TCdsIteratorAction.h"
#include "core/script/TJuxScriptAction.h"
#include "core/support/Exception.h"
#include "core/support/Notifier.h"
#include "designer/DesignerUtils.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TCopyPropertiesForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The signal goes out before the list opens, so a directly connected slot can fill the box in time
// for the names to show.
void DropDownComboBox::showPopup()
{
    emit DroppingDown();
    QComboBox::showPopup();
}

// --- The base -----------------------------------------------------------------

TEditorFormCds::TEditorFormCds(QWidget *parent)
    : TActionEditFrame(parent)
{
    Details = AddPage(QStringLiteral("Details"), EditorTexts::TabDetails);
    auto *layout = new QVBoxLayout(Details);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(EditorTexts::SectionCdsTable), Details));
    auto *fields = new QFormLayout;
    // DetailsFields finds the form by this name when derived editors add their own rows to it.
    fields->setObjectName(QStringLiteral("DetailsFields"));
    eServer = new QLineEdit(Details);
    eServer->setObjectName(QStringLiteral("eServer"));
    eDatabaseId = new DropDownComboBox(Details);
    eDatabaseId->setObjectName(QStringLiteral("eDatabaseId"));
    eDatabaseId->setEditable(true);
    eUsername = new QLineEdit(Details);
    eUsername->setObjectName(QStringLiteral("eUsername"));
    ePassword = new QLineEdit(Details);
    ePassword->setObjectName(QStringLiteral("ePassword"));
    ePassword->setEchoMode(QLineEdit::Password);
    fields->addRow(EditorTexts::LabelServer, eServer);
    fields->addRow(EditorTexts::LabelDatabaseId, eDatabaseId);
    fields->addRow(EditorTexts::LabelUsername, eUsername);
    fields->addRow(EditorTexts::LabelPassword, ePassword);
    layout->addLayout(fields);
    layout->addStretch();
    connect(eDatabaseId, &DropDownComboBox::DroppingDown, this, &TEditorFormCds::eDatabaseIdDropDown);
}

// The first name of each entry must equal the object name given in the constructor. Derived
// editors add their entries to this list and do not replace it.
EditorBindings TEditorFormCds::Bindings() const
{
    return TActionEditFrame::Bindings()
           + EditorBindings{
               {QStringLiteral("eServer"), QStringLiteral("Server"), EditorBinding::Text, true},
               {QStringLiteral("eDatabaseId"), QStringLiteral("DatabaseId"), EditorBinding::Text, true},
               {QStringLiteral("eUsername"), QStringLiteral("UserName"), EditorBinding::Text, true},
               {QStringLiteral("ePassword"), QStringLiteral("Password"), EditorBinding::Secret, true},
           };
}

void TEditorFormCds::SetNewActionDefaults()
{
    TActionEditFrame::SetNewActionDefaults();
    // Names both the plain and the iterating action classes as sources, and just the four
    // connection properties to take over.
    CopySettingsFromAnother(Action, {&TCdsAction::staticMetaObject, &TCdsIteratorAction::staticMetaObject},
                            EditorTexts::CopyCdsPrompt,
                            {QStringLiteral("Server"), QStringLiteral("DatabaseId"), QStringLiteral("UserName"),
                             QStringLiteral("Password")},
                            this);
}

void TEditorFormCds::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    // Taken after the base has filled the box; otherwise DatabaseIdChanged would report the load
    // itself as a change.
    m_oldDatabaseId = eDatabaseId->currentText();
}

void TEditorFormCds::SaveToAction()
{
    // The base goes first, so the Variables set by the change check below are the last thing
    // written. No Showing wraps that check, so an exception from the fetch goes on to the caller.
    TActionEditFrame::SaveToAction();
    // The change check fetches the current table's field names itself, so
    // an iterating action saves with them.
    if (IsIterating())
        DatabaseIdChanged();
}

bool TEditorFormCds::IsIterating() const
{
    // Also true for the iterator class itself, and false while no action is set.
    return Action && Action->metaObject()->inherits(&TCdsIteratorAction::staticMetaObject);
}

// Reads the boxes and not the action's properties, so connection settings count as soon as they
// are typed, before any save. Needs an action, for its project.
QStringList TEditorFormCds::FieldNames(bool AddUniqueId) const
{
    QStringList names;
    GetCdsFieldNames(Action->GetProject(), eServer->text(), eDatabaseId->currentText(), eUsername->text(),
                     ePassword->text(), names, AddUniqueId);
    return names;
}

// Not a plain query: it takes over the new id, so only the first call after a change returns true.
// With "Customers" loaded and "Orders" typed, the first call gives true and the next false. For an
// iterating action it also refreshes the returned values, which is why SaveToAction can ignore the
// result.
bool TEditorFormCds::DatabaseIdChanged()
{
    if (eDatabaseId->currentText() == m_oldDatabaseId)
        return false;
    m_oldDatabaseId = eDatabaseId->currentText();
    if (IsIterating())
        RefreshReturnedValues();
    return true;
}

void TEditorFormCds::RefreshReturnedValues()
{
    if (IsIterating())
        Action->setProperty("Variables", FieldNames(true));
}

void TEditorFormCds::eDatabaseIdDropDown()
{
    // Clearing the box wipes its text, and adding items to an empty one selects the first, so the
    // typed id is saved here and put back at the end. A failed fetch is reported by Showing, and
    // the user then keeps the typed id with an empty list.
    const QString typed = eDatabaseId->currentText();
    eDatabaseId->clear();
    QStringList tables;
    Showing([&] {
        GetCdsTableNames(Action->GetProject(), eServer->text(), eUsername->text(), ePassword->text(), tables);
    });
    eDatabaseId->addItems(tables);
    eDatabaseId->setCurrentIndex(-1);
    eDatabaseId->setEditText(typed);
}

QToolButton *TEditorFormCds::NewRefreshButton(QWidget *parent, const std::function<void()> &refresh)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("SpeedButton1"));
    button->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    button->setToolTip(EditorTexts::RefreshReturnedValuesHint);
    // The step is captured by copy, since callers pass a temporary that is gone by the time of a
    // click. Running it through Showing lets the step throw.
    connect(button, &QToolButton::clicked, this, [refresh] { Showing(refresh); });
    return button;
}

// Runs a step and reports a failure to the user. EAbort ends the step without a message;
// exceptions of types other than these two pass through.
void TEditorFormCds::Showing(const std::function<void()> &step)
{
    try {
        step();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        ErrorMsg(e.message());
    }
}

// --- Value lists ----------------------------------------------------------------

TEditorFormCdsValueList::TEditorFormCdsValueList(const ListSpec &spec, QWidget *parent)
    : TEditorFormCds(parent)
    , m_spec(spec)
{
    ListPage = AddPage(spec.PageName, spec.PageCaption);
    auto *layout = new QVBoxLayout(ListPage);
    auto *heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(spec.Section), ListPage));
    heading->addStretch();
    heading->addWidget(NewRefreshButton(ListPage, [this] { SpeedButton1Click(); }));
    layout->addLayout(heading);
    eList = new TqzValueListEditor(ListPage);
    eList->setObjectName(spec.ControlName);
    eList->SetTitles(EditorTexts::ColumnField, spec.ValueTitle);
    layout->addWidget(eList, 1);
    connect(eList, &TqzValueListEditor::OnCreateEditor, this,
            [](TqzValueListEditor *sender) { TDataModuleDesigner::Instance().Attach(sender->EditList()); });
    eList->installEventFilter(this);
    // Names are fetched when the page is opened, not at load, so an editor whose list is never
    // looked at makes no request for it. The tab can change before an action is set, and
    // FieldNames needs one.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == ListPage && Action)
            Showing([this] { Rebuild(false); });
    });
}

EditorBindings TEditorFormCdsValueList::Bindings() const
{
    return TEditorFormCds::Bindings()
           + EditorBindings{{m_spec.ControlName, m_spec.Property, EditorBinding::NameValues}};
}

bool TEditorFormCdsValueList::eventFilter(QObject *watched, QEvent *event)
{
    // F5 in the list fetches the field names again, changed id or not.
    if (watched == eList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F5) {
        Showing([this] { Rebuild(true); });
        return true;
    }
    return TEditorFormCds::eventFilter(watched, event);
}

// Fills the list with the table's field names, keeping typed values. Unforced, it returns early if
// the id is unchanged and rows exist: same id with three rows does nothing, same id with no rows
// fetches, and a new id fetches. When Forced is true the condition stops at once and
// DatabaseIdChanged is not called, so the remembered id stays as it was.
void TEditorFormCdsValueList::Rebuild(bool Forced)
{
    if (!Forced && !DatabaseIdChanged() && eList->rowCount() > 0)
        return;
    // Saved before the fetch, because both the failure path and the final restore need the old
    // rows.
    const QStringList saved = ExtractValueListStrings(eList);
    QStringList names;
    try {
        // Search lists ask for the unique id among the names, value lists do not.
        names = FieldNames(m_spec.SearchList);
    } catch (...) {
        // The rows the user had come back, so typed values are not lost.
        eList->SetStrings(saved);
        // Passed on so that Showing, which wraps the calls of this method, can tell the user.
        throw;
    }
    AddValueListKeys(names, eList);
    RestoreValueListValues(saved, eList);
}

void TEditorFormCdsValueList::SpeedButton1Click()
{
    // A search list also updates the action's returned values, which has an effect only for
    // iterating actions. The forced rebuild then fetches whatever the table id is.
    if (m_spec.SearchList)
        RefreshReturnedValues();
    Rebuild(true);
}

namespace {

// The search editors share the control name and the property; only the heading and the value
// column title differ. The closing true marks the list as a search list for Rebuild and the
// refresh button.
TEditorFormCdsValueList::ListSpec SearchSpec(const QString &section, const QString &valueTitle)
{
    return {QStringLiteral("Search"), EditorTexts::TabSearch, section, QStringLiteral("eSearchFields"),
            QStringLiteral("SearchFields"), valueTitle, true};
}

// Control and property are parameters here because adding and updating store their values in
// different properties. The closing false keeps the unique id out of the fetched names.
TEditorFormCdsValueList::ListSpec ValuesSpec(const QString &control, const QString &property,
                                             const QString &valueTitle)
{
    return {QStringLiteral("Values"), EditorTexts::TabValues, EditorTexts::SectionValues, control, property,
            valueTitle, false};
}

// Works only once the TEditorFormCds constructor has run, as that is where the form gets its name.
QFormLayout *DetailsFields(QWidget *details)
{
    return details->findChild<QFormLayout *>(QStringLiteral("DetailsFields"));
}

// An editor that adds this box must also append UniqueIdBinding in its Bindings; the object name
// here is the one the binding refers to.
QLineEdit *AddUniqueIdBox(QWidget *details)
{
    auto *box = new QLineEdit(details);
    box->setObjectName(QStringLiteral("eUniqueId"));
    DetailsFields(details)->addRow(EditorTexts::LabelUniqueId, box);
    return box;
}

const EditorBinding UniqueIdBinding{QStringLiteral("eUniqueId"), QStringLiteral("UniqueId"), EditorBinding::Text,
                                    true};

} // namespace

TEditorFormCdsTable::TEditorFormCdsTable(QWidget *parent)
    : TEditorFormCds(parent)
{
    auto *line = new QHBoxLayout;
    line->addStretch();
    line->addWidget(NewRefreshButton(Details, [this] { RefreshReturnedValues(); }));
    // The details layout holds the heading at 0, the form at 1 and the stretch at 2, so inserting
    // at 2 puts the button line right below the form. Adding items before the stretch in the base
    // would shift this.
    static_cast<QVBoxLayout *>(Details->layout())->insertLayout(2, line);
}

TEditorFormCdsContains::TEditorFormCdsContains(QWidget *parent)
    : TEditorFormCdsValueList(SearchSpec(EditorTexts::SectionSearch, EditorTexts::ColumnContains), parent)
{
}

TEditorFormCdsEqual::TEditorFormCdsEqual(QWidget *parent)
    : TEditorFormCdsValueList(SearchSpec(EditorTexts::SectionSearch, EditorTexts::ColumnContains), parent)
{
}

TEditorFormCdsNotEqual::TEditorFormCdsNotEqual(QWidget *parent)
    : TEditorFormCdsValueList(SearchSpec(EditorTexts::SectionNotEqual, EditorTexts::ColumnNotEqualTo), parent)
{
}

TEditorFormCdsFind::TEditorFormCdsFind(QWidget *parent)
    : TEditorFormCdsValueList(SearchSpec(EditorTexts::SectionSearch, EditorTexts::ColumnEqualTo), parent)
{
    // The ValueList constructor has already put the heading and the list in this layout, so the
    // not-found options below land under the list.
    auto *layout = static_cast<QVBoxLayout *>(ListPage->layout());
    auto *empty = new QCheckBox(EditorTexts::CaptionReturnEmptyWhenNotFound, ListPage);
    empty->setObjectName(QStringLiteral("eEmpty"));
    layout->addWidget(empty);
    auto *fields = new QFormLayout;
    auto *message = new QLineEdit(ListPage);
    message->setObjectName(QStringLiteral("eNotFoundMessage"));
    fields->addRow(EditorTexts::LabelNotFoundMessage, message);
    layout->addLayout(fields);
    auto *logicalNot = new QCheckBox(EditorTexts::CaptionExecuteIfNotFound, ListPage);
    logicalNot->setObjectName(QStringLiteral("cbNot"));
    layout->addWidget(logicalNot);
}

// Adds the three not-found controls to the list's own binding; their object names are set in the
// constructor.
EditorBindings TEditorFormCdsFind::Bindings() const
{
    return TEditorFormCdsValueList::Bindings()
           + EditorBindings{
               {QStringLiteral("eEmpty"), QStringLiteral("EmptyStringWhenNotFound"), EditorBinding::Check},
               {QStringLiteral("eNotFoundMessage"), QStringLiteral("NotFoundMessage"), EditorBinding::Text, true},
               {QStringLiteral("cbNot"), QStringLiteral("LogicalNot"), EditorBinding::Check},
           };
}

TEditorFormCdsAdd::TEditorFormCdsAdd(QWidget *parent)
    : TEditorFormCdsValueList(ValuesSpec(QStringLiteral("eAddFields"), QStringLiteral("AddFields"),
                                         EditorTexts::ColumnValueToAdd),
                              parent)
{
}

TEditorFormCdsUpdate::TEditorFormCdsUpdate(QWidget *parent)
    : TEditorFormCdsValueList(ValuesSpec(QStringLiteral("eUpdateFields"), QStringLiteral("UpdateFields"),
                                         EditorTexts::ColumnUpdateWithValue),
                              parent)
{
    // The id box goes on the Details page, next to the connection settings, and not on the values
    // page.
    AddUniqueIdBox(Details);
}

EditorBindings TEditorFormCdsUpdate::Bindings() const
{
    return TEditorFormCdsValueList::Bindings() + EditorBindings{UniqueIdBinding};
}

// --- Field box members ------------------------------------------------------------

TEditorFormCdsField::TEditorFormCdsField(QWidget *parent)
    : TEditorFormCds(parent)
{
    eField = new QComboBox(Details);
    eField->setObjectName(QStringLiteral("eField"));
    eField->setEditable(true);
    auto *line = new QHBoxLayout;
    line->addWidget(eField, 1);
    // Distinct and Max each bring their own SpeedButton1Click to fill the box beside this button.
    line->addWidget(NewRefreshButton(Details, [this] { SpeedButton1Click(); }));
    DetailsFields(Details)->addRow(EditorTexts::LabelField, line);
}

EditorBindings TEditorFormCdsField::Bindings() const
{
    return TEditorFormCds::Bindings()
           + EditorBindings{{QStringLiteral("eField"), QStringLiteral("Field"), EditorBinding::Text, true}};
}

TEditorFormCdsDistinct::TEditorFormCdsDistinct(QWidget *parent)
    : TEditorFormCdsField(parent)
{
}

void TEditorFormCdsDistinct::SpeedButton1Click()
{
    // Must come first, since the items below are read from the Variables it sets. The names
    // offered are thus the same as the action's returned values.
    RefreshReturnedValues();
    // Clearing an editable box also wipes its text, so the typed field is put back after the items
    // are added, even if it is not among them.
    const QString typed = eField->currentText();
    eField->clear();
    eField->addItems(Action->property("Variables").toStringList());
    eField->setEditText(typed);
}

TEditorFormCdsMax::TEditorFormCdsMax(QWidget *parent)
    : TEditorFormCdsField(parent)
{
}

void TEditorFormCdsMax::SpeedButton1Click()
{
    // Fetches the names for the box alone and leaves the action's Variables untouched, unlike
    // Distinct.
    QStringList names = FieldNames(true);
    // Drops the leading entry, so three fetched names leave the last two on offer. The check is
    // needed because removeFirst must not be called on an empty list.
    if (!names.isEmpty())
        names.removeFirst();
    const QString typed = eField->currentText();
    eField->clear();
    eField->addItems(names);
    eField->setEditText(typed);
}

TEditorFormCdsDelete::TEditorFormCdsDelete(QWidget *parent)
    : TEditorFormCds(parent)
{
    // Deleting needs no field list, so the id box is the only addition to the base page.
    AddUniqueIdBox(Details);
}

EditorBindings TEditorFormCdsDelete::Bindings() const
{
    return TEditorFormCds::Bindings() + EditorBindings{UniqueIdBinding};
}
