/*
 * Expands the settings from the script's current values and sends requests for the derived
 * actions. A writing request goes through Send too, and its answer is then decoded and checked.
 */
#include "actions/TCdsAction.h"

#include "actions/CdsActionSupport.h"
#include "actions/CdsAnswer.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"

const NameRules &TCdsAction::GetNameRules() const
{
    static const NameRules rules = CdsSettingRules();
    return rules;
}

CdsSettings TCdsAction::ExpandedSettings() const
{
    return ExpandCdsSettings(GetProject(), Server, DatabaseId, UserName, Password);
}

QByteArray TCdsAction::Send(const QString &url) const
{
    TJuxtornScript *project = GetProject();
    // The callback lets the request ask whether the script has been cancelled.
    return CdsRequest::Get(url, [project] { return project->Cancel(); });
}

void TCdsAction::SendWrite(const QString &url, const QString &successText) const
{
    CheckCdsJsonAnswer(CodePage::decode(Send(url)), successText);
}
