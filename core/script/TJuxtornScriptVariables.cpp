// The variables, templates and expressions of a script document.

#include "core/script/TJuxtornScript.h"

#include "core/script/SystemVariables.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TemplateExpander.h"
#include "core/support/CoreTexts.h"
#include "core/support/DesignMode.h"
#include "core/support/Exception.h"

namespace {

// Lowers a depth count when the scope ends, however it ends.
class DepthGuard
{
public:
    // The count must outlive the guard, which keeps a reference to it and not a copy.
    explicit DepthGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    // A copied guard would lower the same count twice.
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};

// TemplateExpander recognises this exact form as a reference that was not found, so the two must
// change together.
QString marked(QStringView reference)
{
    return u'%' + reference.toString() + u'%';
}

// The reference when the whole template is one reference between percent
// signs (no other percent sign in it), which is how most settings refer to
// a value; an empty view otherwise.
QStringView loneReference(const QString &s)
{
    // Three characters are the least that leave something between the signs: "%a%" gives "a",
    // while "%%" gives an empty view. The view points into s and is valid only as long as s is.
    if (s.size() < 3 || !s.startsWith(u'%') || !s.endsWith(u'%'))
        return {};
    const QStringView inner = QStringView(s).mid(1, s.size() - 2);
    return inner.contains(u'%') ? QStringView() : inner;
}

// The action values below node, depth first; a node without a name is
// skipped with everything below it.
void collectActionVariables(const TJuxScriptObject &node, QStringList &sl)
{
    for (TJuxScriptAction *action : node.Actions()) {
        if (action->objectName().isEmpty())
            continue;
        try {
            action->GetVariables(sl);
        } catch (const std::exception &) {
            // An action that cannot list its values offers none.
        }
        collectActionVariables(*action, sl);
    }
}

const QString ScriptMockup = QStringLiteral("Script.Mockup");
const QString ResponseNewId = QStringLiteral("Response.NewId");

} // namespace

// The result holds a pointer into m_mobileApp's request, null when there is none, so it is built
// anew for each look-up and used at once.
SystemVariableSource TJuxtornScript::systemVariableSource() const
{
    const std::optional<JsonValue> &request = m_mobileApp.Request();
    return {FileName, Mockup(), request ? &*request : nullptr, m_mobileApp.ApiVer(), m_mobileApp.Headers};
}

void TJuxtornScript::ModifyString(QString &s)
{
    // An unknown reference raises before the assignment, so s then keeps its old text.
    s = GetVarText(s, nfaException);
}

Variant TJuxtornScript::GetVariableValue(const QString &s, TNotFoundAction nfa, bool canReturnNull)
{
    return GetVariableValue(QStringView(s), nfa, canReturnNull);
}

// The prefix decides who answers. A system prefix goes to SystemVariables outside the try block,
// so nfa has no effect on what is raised there; any other prefix has to name an action. Under
// nfaIgnore both a missing action and an action that fails to give its value answer the reference
// between percent signs.
Variant TJuxtornScript::GetVariableValue(QStringView s, TNotFoundAction nfa, bool canReturnNull)
{
    const VariableReference reference = VariableReference::split(s);
    if (SystemVariables::IsSystemPrefix(reference.Prefix)) {
        if (IsDesignMode())
            LoadDesignTimeRequest();
        return SystemVariables::Value(systemVariableSource(), reference.Prefix.toString(), reference.Name);
    }
    try {
        TJuxScriptAction *action = ActionByName(reference.Prefix);
        if (!action)
            throw Exception(CoreTexts::ActionNotFound.arg(reference.Prefix));
        try {
            // While a run is in progress the action's value is read as it stands, without the
            // design-time preparation.
            if (IsDesignMode() && !Running())
                action->PrepareDesignTimeValue();
            return action->GetValue(reference.Name, canReturnNull);
        } catch (const std::exception &) {
            // The action's own message may quote what it holds: only the
            // reference is named.
            throw Exception(CoreTexts::UnableToGetValue.arg(reference.Prefix));
        }
    } catch (const Exception &) {
        if (nfa == nfaIgnore)
            return marked(s);
        throw;
    }
}

QString TJuxtornScript::GetVarText(const QString &s, TNotFoundAction nfa)
{
    // Text without a percent sign can hold no reference, so it comes back unchanged and no
    // expander is built.
    if (!s.contains(u'%'))
        return s;
    // What the expander makes of a lone reference, without its copies: the
    // value's text, or under nfaIgnore the template itself when not found.
    if (const QStringView reference = loneReference(s); !reference.isEmpty())
        return VariantToText(GetVariableValue(reference, nfa, false));
    TemplateExpander expander([this](const QString &reference, TNotFoundAction mode) {
        return GetVariableValue(reference, mode, false);
    });
    return expander.Text(s, nfa);
}

Variant TJuxtornScript::GetVarValue(const QString &s, TNotFoundAction nfa)
{
    if (!s.contains(u'%'))
        return s;
    TemplateExpander expander([this](const QString &reference, TNotFoundAction mode) {
        return GetVariableValue(reference, mode, false);
    });
    return expander.Value(s, nfa);
}

void TJuxtornScript::OnIsVariable(TqzRPNExpr *, const QString &VariableName, bool &Value)
{
    // For an action it is enough that the action exists; the part after the prefix is not looked
    // at, and no value is worked out. A system variable has no such list to ask here, so it is
    // tried out by reading it.
    const VariableReference reference = VariableReference::split(VariableName);
    if (!SystemVariables::IsSystemPrefix(reference.Prefix)) {
        Value = ActionByName(reference.Prefix) != nullptr;
        return;
    }
    try {
        GetVariableValue(VariableName, nfaException, false);
        Value = true;
    } catch (const Exception &) {
        Value = false;
    }
}

void TJuxtornScript::GetScriptVariables(QStringList &sl)
{
    sl.append(SystemVariables::ScriptVariables());
}

void TJuxtornScript::GetSystemWriteVariables(QStringList &items)
{
    items.append(SystemVariables::WriteVariables());
}

bool TJuxtornScript::IsSystemWriteVariable(const QString &name)
{
    return SystemVariables::WriteVariables().contains(name);
}

void TJuxtornScript::SetSystemWriteVariable(const QString &name, const Variant &value)
{
    // A name other than these two changes nothing and raises nothing; IsSystemWriteVariable is the
    // way to ask beforehand.
    if (name == ScriptMockup)
        SetMockup(value.toBool());
    else if (name == ResponseNewId)
        m_mobileApp.NewId = value.toText();
}

void TJuxtornScript::GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators)
{
    if (AType.contains(vtSystem))
        GetScriptVariables(List);
    // The separator depends on WithSeparators alone, so it is added even when one of the two
    // groups is left out.
    if (WithSeparators)
        List.append(QStringLiteral("-"));
    if (AType.contains(vtProject))
        GetActionVariables(List);
}

void TJuxtornScript::GetActionVariables(QStringList &sl)
{
    collectActionVariables(*this, sl);
}

// A system variable is checked by reading it, an action value by looking it up in the list the
// action offers, which leaves the value itself unread. The look-up ignores case, so for an offered
// "Query.Total" the name "Query.total" passes.
void TJuxtornScript::ValidateVariableValue(const QString &name)
{
    const VariableReference reference = VariableReference::split(name);
    if (SystemVariables::IsSystemPrefix(reference.Prefix)) {
        try {
            GetVariableValue(name, nfaException, false);
        } catch (const Exception &) {
            throw Exception(CoreTexts::CannotFindVariable.arg(reference.Prefix, reference.Name));
        }
        return;
    }
    TJuxScriptAction *action = ActionByName(reference.Prefix);
    if (!action)
        throw Exception(CoreTexts::CannotFindAction.arg(reference.Prefix));
    QStringList offered;
    action->GetVariables(offered);
    if (!offered.contains(reference.Prefix.toString() + u'.' + reference.Name, Qt::CaseInsensitive))
        throw Exception(CoreTexts::CannotFindActionValue.arg(reference.Prefix, reference.Name));
}

void TJuxtornScript::ValidateVarText(const QString &s)
{
    // The first reference that fails ends the check with its exception; a text without references
    // passes.
    for (const QString &reference : TemplateExpander::References(s))
        ValidateVariableValue(reference);
}

TJuxScriptExprEnvironment *TJuxtornScript::GetExprEnvironment()
{
    // Threads asking at the same time get one and the same environment. The script owns it and
    // each expression made by newExpression holds the pointer, so the script must outlive those
    // expressions.
    std::call_once(m_exprEnvironmentOnce,
                   [this] { m_exprEnvironment = std::make_unique<TJuxScriptExprEnvironment>(this); });
    return m_exprEnvironment.get();
}

std::unique_ptr<TqzRPNExpr> TJuxtornScript::newExpression()
{
    auto expr = std::make_unique<TqzRPNExpr>();
    expr->SetEnvironment(GetExprEnvironment());
    expr->SetDecimalSeparator(u'.');
    expr->SetOnIsVariable([this](TqzRPNExpr *Sender, const QString &VariableName, bool &Value) {
        OnIsVariable(Sender, VariableName, Value);
    });
    return expr;
}

// The caller must hold m_exprMutex and have found m_exprDepth at 0, since this replaces what the
// shared expression has compiled.
void TJuxtornScript::prepareKeptExpression(const QString &Expression)
{
    if (!m_expr)
        m_expr = newExpression();
    // Clears the variables of the previous expression so that they do not carry over into the next
    // one.
    m_expr->Variables().Clear();
    m_expr->SetExpression(Expression);
    m_expr->Prepare();
}

// One compiled expression object is kept and reused under the lock. The depth changes here only
// while the lock is held, so a depth above 0 means that the same thread has come back in during an
// evaluation; the mutex must therefore allow its owner to lock it again. Such a nested call gets
// an expression of its own.
Variant TJuxtornScript::CalcExpression(const QString &Expression)
{
    std::lock_guard lock(m_exprMutex);
    // Compiling again would free the nodes an outer evaluation is walking.
    if (m_exprDepth > 0)
        return PrepareExpression(Expression)->GetValue();
    // Declared after the lock, so the count is lowered before the mutex is released, also when the
    // evaluation throws.
    DepthGuard depth(m_exprDepth);
    prepareKeptExpression(Expression);
    return m_expr->GetValue();
}

// Takes no lock, because the new expression belongs to the caller alone and the kept one is not
// touched.
std::unique_ptr<TqzRPNExpr> TJuxtornScript::PrepareExpression(const QString &Expression)
{
    std::unique_ptr<TqzRPNExpr> expr = newExpression();
    expr->SetExpression(Expression);
    expr->Prepare();
    return expr;
}

// Compiles without evaluating. The result is true whenever the call returns, so an error can reach
// the caller only as an exception.
bool TJuxtornScript::CheckExpressionErrors(const QString &Expression)
{
    std::lock_guard lock(m_exprMutex);
    if (m_exprDepth > 0) {
        PrepareExpression(Expression);
        return true;
    }
    DepthGuard depth(m_exprDepth);
    prepareKeptExpression(Expression);
    return true;
}
