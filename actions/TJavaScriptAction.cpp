/*
 * Runs a script in an engine that lives for one Execute call and keeps the result for later
 * GetValue calls. The code text is expanded first, then the include files are added in list order,
 * and the code is evaluated last. FValue is the state shared between Execute and GetValue, and
 * m_mutex guards it.
 */
#include "actions/TJavaScriptAction.h"

#include "actions/JavaScriptEngine.h"
#include "core/files/StoredPath.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"

#include <QFile>

void TJavaScriptAction::Execute()
{
    TJuxtornScript *project = GetProject();
    // The code is expanded with nfaIgnore, while the include names below use nfaException.
    const QString code = project->GetVarValue(Script.join(QStringLiteral("\r\n")), nfaIgnore).toText();
    JavaScriptEngine engine([project] { return project->Cancel(); });
    for (const QString &line : std::as_const(Include)) {
        const QString fileName = StoredPath(project->GetVarText(line, nfaException));
        engine.AddCode(IncludeText(fileName), fileName);
    }
    // Evaluated before the lock is taken, so a long script does not block GetValue. An exception
    // here leaves the earlier FValue in place.
    const Variant value = engine.Eval(code);
    {
        QMutexLocker lock(&m_mutex);
        FValue = value;
    }
    LogExecuted(ActionTexts::JavaScriptReturns.arg(value.toText()));
}

QString TJavaScriptAction::IncludeText(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(ActionTexts::CannotOpenFile.arg(fileName, file.errorString()));
    // The whole file is read at once and decoded to text before the engine gets it.
    return CodePage::decode(file.readAll());
}

Variant TJavaScriptAction::GetValue(const QString &s, bool canReturnNull)
{
    if (s.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0) {
        QMutexLocker lock(&m_mutex);
        return FValue;
    }
    // Names other than "Value" are left to the base class.
    return TJuxActionBase::GetValue(s, canReturnNull);
}

void TJavaScriptAction::GetVariables(QStringList &sl)
{
    TJuxActionBase::GetVariables(sl);
    sl.append(objectName() + QStringLiteral(".Value"));
}

const NameRules &TJavaScriptAction::GetNameRules() const
{
    // The code names action values directly, without percent signs.
    static const NameRules rules{
        {"Script", NameRule::PlainDot, NameRule::PlainName, NameRule::ContainsNameDot},
    };
    return rules;
}
