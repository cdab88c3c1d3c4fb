/*
 * Prepares what a cloud storage request needs from the texts stored in an action. Settings and
 * line values are expanded by the script's GetVarText with nfaException, so an unknown name raises
 * before a partly filled result can be returned. The rule functions expand nothing; they only
 * describe the four settings by property name.
 */
#include "actions/CdsActionSupport.h"

#include "actions/ActionTexts.h"
#include "actions/DbActionRules.h"
#include "core/script/TJuxtornScript.h"

CdsSettings ExpandCdsSettings(TJuxtornScript *Project, const QString &Server, const QString &DatabaseId,
                              const QString &UserName, const QString &Password)
{
    CdsSettings settings;
    settings.Server = Project->GetVarText(Server, nfaException);
    settings.DatabaseId = Project->GetVarText(DatabaseId, nfaException);
    settings.UserName = Project->GetVarText(UserName, nfaException);
    settings.Password = Project->GetVarText(Password, nfaException);
    return settings;
}

NameRule CdsTemplateRule(const char *Property)
{
    return {Property, NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot};
}

NameRules CdsSettingRules()
{
    return {CdsTemplateRule("Server"), CdsTemplateRule("DatabaseId"), CdsTemplateRule("UserName"),
            CdsTemplateRule("Password")};
}

QList<CdsPair> CdsLinePairs(TJuxtornScript *Project, const QStringList &Lines, CdsLines Mode)
{
    QList<CdsPair> pairs;
    for (const NameValueLine &line : ValueLines(Lines)) {
        // The marker is compared with the value as written, before expansion. A variable that
        // happens to hold the marker text is thus sent as that text.
        if (Mode == CdsLines::EmptyMarkerOrExpanded && line.Value == ActionTexts::CdsEmptyValue) {
            pairs.append({line.Name, QString()});
            continue;
        }
        const QString value = Project->GetVarText(line.Value, nfaException);
        if (Mode == CdsLines::ExpandedNotEmpty && value.isEmpty())
            continue;
        pairs.append({line.Name, value});
    }
    return pairs;
}
