/*
 * Carries out the edit commands of the designer window on the selected controls and turns key
 * presses into those commands. The menu and toolbar commands first ask focusTarget() whether the
 * design surface, the code editor or something else has the focus; keys come through an event
 * filter on the application, which makes the same check before HandleKey calls the surface methods
 * directly. Changes follow one pattern: alter the controls, mark the design modified, then have
 * the designer reposition its handles. Adding or deleting controls also refills the component
 * lists.
 */
#include "designer/reportdesigner/ReportSurfaceCommands.h"

#include "core/gui/CommandGuard.h"
#include "designer/reportdesigner/ElementClipboard.h"
#include "designer/reportdesigner/ReportPageView.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrCustomBand.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>

namespace {

// Pasted controls lie this many pixels right of and below the copied ones.
constexpr int PasteOffset = 20;

// Selected controls of other kinds are left out, so the list can be shorter than SelectedCount();
// BringToFront and SendToBack test both counts for that reason.
QList<TqzrPrintable *> SelectedPrintables(const TqzrReportDesigner &Designer)
{
    QList<TqzrPrintable *> printables;
    for (int i = 0; i < Designer.SelectedCount(); ++i) {
        if (auto *element = qobject_cast<TqzrPrintable *>(Designer.GetSelected(i)))
            printables.append(element);
    }
    return printables;
}

// A band or frame takes pasted controls.
bool TakesControls(const TqzrControl *Control)
{
    // A band takes controls without being asked, an element when its AcceptsControls() says so,
    // and a null control takes none.
    if (qobject_cast<const TqzrCustomBand *>(Control))
        return true;
    const auto *element = qobject_cast<const TqzrPrintable *>(Control);
    return element && element->AcceptsControls();
}

} // namespace

ReportSurfaceCommands::ReportSurfaceCommands(TqzrReportDesigner *Designer, QWidget *Window, QWidget *ScrollBox,
                                             std::function<void()> RefreshComponentLists)
    : QObject(Window)
    , m_designer(Designer)
    , m_window(Window)
    , m_scrollBox(ScrollBox)
    , m_refreshComponentLists(std::move(RefreshComponentLists))
{
    // The filter sits on the application because a key goes to the focused widget first; the
    // window itself would see it only if that widget left it unhandled.
    qApp->installEventFilter(this);
}

ReportSurfaceCommands::~ReportSurfaceCommands()
{
    qApp->removeEventFilter(this);
}

// Having no focus, or the focus on the bare window, counts as the surface, so the keys work before
// anything in the window was clicked. The scroll box and the code editor each stand for all the
// widgets inside them.
ReportSurfaceCommands::Target ReportSurfaceCommands::focusTarget() const
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus == m_window)
        return Target::Surface;
    if (m_scrollBox && (focus == m_scrollBox || m_scrollBox->isAncestorOf(focus)))
        return Target::Surface;
    QWidget *editor = m_designer->CodeEditor();
    if (editor && (focus == editor || editor->isAncestorOf(focus)))
        return Target::CodeEditor;
    return Target::Other;
}

void ReportSurfaceCommands::runOnEditor(void (::CodeEditor::*Command)())
{
    if (::CodeEditor *editor = m_designer->CodeEditor())
        (editor->*Command)();
}

void ReportSurfaceCommands::Cut()
{
    switch (focusTarget()) {
    case Target::Surface:
        // Copying comes first, as deleteElements frees the controls that the text is made from.
        copyElements();
        deleteElements();
        break;
    case Target::CodeEditor:
        runOnEditor(&::CodeEditor::Cut);
        break;
    case Target::Other:
        break;
    }
}

void ReportSurfaceCommands::Copy()
{
    switch (focusTarget()) {
    case Target::Surface:
        copyElements();
        break;
    case Target::CodeEditor:
        runOnEditor(&::CodeEditor::Copy);
        break;
    case Target::Other:
        break;
    }
}

void ReportSurfaceCommands::Paste()
{
    switch (focusTarget()) {
    case Target::Surface:
        pasteElements();
        break;
    case Target::CodeEditor:
        runOnEditor(&::CodeEditor::Paste);
        break;
    case Target::Other:
        break;
    }
}

void ReportSurfaceCommands::Delete()
{
    switch (focusTarget()) {
    case Target::Surface:
        deleteElements();
        break;
    case Target::CodeEditor:
        runOnEditor(&::CodeEditor::DeleteSelection);
        break;
    case Target::Other:
        break;
    }
}

void ReportSurfaceCommands::copyElements()
{
    // This narrows the designer's selection itself, not a copy of it, so a cut afterwards deletes
    // just the elements that were copied.
    m_designer->NarrowSelectionToFirstParent();
    QList<TqzrControl *> elements;
    for (int i = 0; i < m_designer->SelectedCount(); ++i)
        elements.append(m_designer->GetSelected(i));
    // With nothing selected the clipboard keeps what it held.
    if (elements.isEmpty())
        return;
    // Every line ends in a line feed, the last one too: lines "a" and "b" become "a\nb\n".
    QApplication::clipboard()->setText(ElementsText(elements).join(u'\n') + u'\n');
}

void ReportSurfaceCommands::pasteElements()
{
    ReportPageView *surface = m_designer->Surface();
    TqzrForm *form = m_designer->DesignForm();
    if (!surface || !surface->Page() || !form)
        return;
    // The page is the parent unless exactly one control is selected and it takes controls. With
    // several bands selected, or one plain element, the paste goes to the page.
    TqzrControl *parent = surface->Page();
    if (m_designer->SelectedCount() == 1 && TakesControls(m_designer->GetSelected(0)))
        parent = m_designer->GetSelected(0);
    // Declared ahead of the guard, which reads it when the method is left, be it normally or by an
    // exception from ReadElements.
    QList<TqzrControl *> read;
    // What was read before a failure stays in the design and is shown.
    const auto shown = qScopeGuard([&] {
        // When nothing could be read, the selection and the modified flag stay as they were.
        if (read.isEmpty())
            return;
        m_designer->DeselectAll();
        m_designer->SetIsModified(true);
        m_designer->RepositionHandles();
        m_refreshComponentLists();
        // Selected last, after the handles and the component lists have been brought up to date.
        m_designer->SelectControl(read.first());
    });
    ReadElements(QApplication::clipboard()->text(), parent, form, PasteOffset, read);
}

void ReportSurfaceCommands::deleteElements()
{
    // Guarded pointers, as one selected control may lie inside another: with a frame and a label
    // in it selected, deleting the frame frees the label too, its entry turns null, and deleting
    // null does nothing.
    QList<QPointer<TqzrControl>> doomed;
    for (int i = 0; i < m_designer->SelectedCount(); ++i)
        doomed.append(m_designer->GetSelected(i));
    if (doomed.isEmpty())
        return;
    // The selection is emptied while the controls still exist, so the designer is not left with
    // freed ones selected.
    m_designer->DeselectAll();
    // An element's children go with it.
    for (const QPointer<TqzrControl> &control : doomed)
        delete control.data();
    m_designer->SetIsModified(true);
    m_designer->RepositionHandles();
    m_refreshComponentLists();
    selectPage();
}

void ReportSurfaceCommands::selectPage()
{
    ReportPageView *surface = m_designer->Surface();
    m_designer->DeselectAll();
    if (surface && surface->Page())
        m_designer->SelectControl(surface->Page());
}

void ReportSurfaceCommands::BringToFront()
{
    const QList<TqzrPrintable *> selected = SelectedPrintables(*m_designer);
    if (m_designer->SelectedCount() != 1 || selected.size() != 1)
        return;
    TqzrPrintable *element = selected.first();
    QObject *parent = element->parent();
    // The child list is the stacking order: the last lies on top.
    element->setParent(nullptr);
    // setParent() appends to the parent's child list: with A, B, C and A selected the order
    // becomes B, C, A.
    element->setParent(parent);
    // The order is stored with the layout: closing must not lose it unasked.
    m_designer->SetIsModified(true);
    m_designer->RepositionHandles();
}

void ReportSurfaceCommands::SendToBack()
{
    const QList<TqzrPrintable *> selected = SelectedPrintables(*m_designer);
    if (m_designer->SelectedCount() != 1 || selected.size() != 1)
        return;
    TqzrPrintable *element = selected.first();
    auto *parent = qobject_cast<TqzrControl *>(element->parent());
    if (!parent)
        return;
    // A child can only be appended, not put first, so the siblings are appended again in their old
    // order and the element is left in front. With A, B, C and C selected, moving A gives B, C, A
    // and moving B gives C, A, B.
    for (TqzrControl *sibling : parent->Controls()) {
        if (sibling == element)
            continue;
        sibling->setParent(nullptr);
        sibling->setParent(parent);
    }
    m_designer->SetIsModified(true);
    m_designer->RepositionHandles();
}

// Goes up one level for each press: from an element in a frame on a band to the frame, the band,
// then the page. Several selected controls lead straight to the page, and an empty selection stays
// empty.
void ReportSurfaceCommands::escape()
{
    if (m_designer->SelectedCount() >= 2) {
        selectPage();
        return;
    }
    if (m_designer->SelectedCount() != 1)
        return;
    TqzrControl *parent = m_designer->GetSelected(0)->ParentControl();
    if (!parent || qobject_cast<TqzrPage *>(parent))
        selectPage();
    else
        m_designer->SelectComponent(parent);
}

void ReportSurfaceCommands::moveSelection(int dx, int dy)
{
    // Positions are relative to the parent, so a frame and an element inside it, both moved by 1,
    // would take the element 2 along the page. Keeping to one parent rules that out.
    m_designer->NarrowSelectionToFirstParent();
    for (int i = 0; i < m_designer->SelectedCount(); ++i) {
        // Bands are passed over, since their place comes from stacking. A selection of nothing but
        // bands does not mark the design modified.
        auto *element = qobject_cast<TqzrPrintable *>(m_designer->GetSelected(i));
        if (!element)
            continue;
        element->SetMMLeft(element->MMLeft() + dx);
        element->SetMMTop(element->MMTop() + dy);
        m_designer->SetIsModified(true);
    }
    // The handles are placed before OnMove receives them. The loop below covers the whole
    // selection, including entries that were passed over above.
    m_designer->RepositionHandles();
    for (int i = 0; i < m_designer->SelectedCount(); ++i) {
        if (m_designer->OnMove)
            m_designer->OnMove(m_designer->SelectedHandles(i));
    }
}

// Unlike moveSelection this does not narrow the selection, so elements with different parents are
// sized together.
void ReportSurfaceCommands::sizeSelection(int dw, int dh)
{
    for (int i = 0; i < m_designer->SelectedCount(); ++i) {
        auto *element = qobject_cast<TqzrPrintable *>(m_designer->GetSelected(i));
        if (!element)
            continue;
        element->SetMMWidth(element->MMWidth() + dw);
        element->SetMMHeight(element->MMHeight() + dh);
        m_designer->SetIsModified(true);
    }
    m_designer->RepositionHandles();
    for (int i = 0; i < m_designer->SelectedCount(); ++i) {
        if (m_designer->OnResize)
            m_designer->OnResize(m_designer->SelectedHandles(i));
    }
}

bool ReportSurfaceCommands::HandleKey(const QKeyEvent &Event)
{
    // Other flags, such as the keypad flag that arrow keys carry on some platforms, are masked
    // out. The comparisons below are exact, so Ctrl+Shift+Left matches nothing.
    const Qt::KeyboardModifiers modifiers = Event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = Event.key();
    // Left gives (-1, 0) and Down (0, 1). Any other key writes zeros and returns false.
    const auto arrow = [key](int &dx, int &dy) {
        dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        return dx != 0 || dy != 0;
    };
    int dx = 0;
    int dy = 0;
    if (modifiers == Qt::ControlModifier && arrow(dx, dy)) {
        moveSelection(dx, dy);
        return true;
    }
    if (modifiers == Qt::ShiftModifier && arrow(dx, dy)) {
        sizeSelection(dx, dy);
        return true;
    }
    // The clipboard keys skip the focus switch of Copy, Paste and Cut, as the event filter has
    // already found the focus on the surface.
    if (modifiers == Qt::ControlModifier && key == Qt::Key_C) {
        copyElements();
        return true;
    }
    if (modifiers == Qt::ControlModifier && key == Qt::Key_V) {
        pasteElements();
        return true;
    }
    if (modifiers == Qt::ControlModifier && key == Qt::Key_X) {
        copyElements();
        deleteElements();
        return true;
    }
    if (modifiers == Qt::NoModifier && key == Qt::Key_Escape) {
        escape();
        return true;
    }
    if (modifiers == Qt::NoModifier && key == Qt::Key_Delete) {
        deleteElements();
        return true;
    }
    return false;
}

bool ReportSurfaceCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_window)
        return false;
    // The application filter sees events for every object, among them the QWindow behind the
    // window, which is no QWidget. Keys typed in a dialog fail the window() test.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window || focusTarget() != Target::Surface)
        return false;
    bool handled = false;
    // A key whose command failed was the window's all the same.
    const bool ran = RunCommand([&] { handled = HandleKey(*static_cast<QKeyEvent *>(event)); });
    return handled || !ran;
}

void ConnectSurfaceCommands(ReportSurfaceCommands *Commands, QAction *Cut, QAction *Copy, QAction *Paste,
                            QAction *Delete, QMenu *ElementMenu)
{
    // Passing Commands as the context object ends the connection when it is destroyed, so the
    // captured pointer is not used afterwards.
    const auto connectTo = [Commands](QAction *Action, void (ReportSurfaceCommands::*Command)()) {
        if (!Action)
            return;
        QObject::connect(Action, &QAction::triggered, Commands,
                         [Commands, Command] { RunCommand([Commands, Command] { (Commands->*Command)(); }); });
    };
    connectTo(Cut, &ReportSurfaceCommands::Cut);
    connectTo(Copy, &ReportSurfaceCommands::Copy);
    connectTo(Paste, &ReportSurfaceCommands::Paste);
    connectTo(Delete, &ReportSurfaceCommands::Delete);
    // The entries are found by position, so the menu must begin with "Bring To Front" and then
    // "Send To Back". value() gives null past the end, which connectTo passes over.
    const QList<QAction *> entries = ElementMenu->actions();
    connectTo(entries.value(0), &ReportSurfaceCommands::BringToFront);
    connectTo(entries.value(1), &ReportSurfaceCommands::SendToBack);
}
