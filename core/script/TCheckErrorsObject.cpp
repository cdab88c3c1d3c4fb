/*
 * Collects the errors of a script's enabled actions and hands the list to a display callback. Init
 * has to come before Check, which uses the project without testing it. Actions add their lines
 * through AddError, and an Exception that escapes from an action becomes a line as well.
 */
#include "core/script/TCheckErrorsObject.h"

#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/ThreadHooks.h"

TCheckErrorsObject::TCheckErrorsObject() = default;

TCheckErrorsObject::~TCheckErrorsObject()
{
    // Null until Init has run, so there is nothing to close.
    if (!m_databases)
        return;
    for (int i = 0; i < m_databases->count(); ++i) {
        try {
            m_databases->GetItem(i)->Close();
        } catch (const Exception &) {
            // a connection that fails to close is dropped with the check
        }
    }
}

void TCheckErrorsObject::Init(TJuxtornScript *project, ShowErrors msg)
{
    m_project = project;
    m_show = std::move(msg);
    m_databases = std::make_unique<TJuxScriptDatabases>(project);
    // Check does not clear the list; only another Init starts it empty.
    m_errors.clear();
}

void TCheckErrorsObject::Check()
{
    InitThreadCom();
    const int count = m_project->ActionsCount();
    for (int i = 0; i < count; ++i) {
        TJuxScriptAction *action = m_project->GetAction(i);
        if (!action->Enabled())
            continue;
        // Caught per action, so one that raises does not keep the later ones from being checked.
        try {
            action->CheckForErrors(this);
        } catch (const Exception &error) {
            AddError(action, error.message());
        }
    }
    ReleaseThreadCom();
    // The lambda reads m_errors through this, so the object has to live until it has run.
    if (m_show)
        SynchronizeWithMainThread([this] { m_show(m_errors); });
}

void TCheckErrorsObject::AddError(TJuxScriptAction *a, const QString &error)
{
    m_errors.append({QStringLiteral("[") + a->objectName() + QStringLiteral("]: ") + error, a});
}
