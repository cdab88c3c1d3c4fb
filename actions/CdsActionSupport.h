#pragma once

#include "actions/CdsRequest.h"
#include "actions/NameRules.h"

#include <QStringList>

class TJuxtornScript;

// What the two bases of the cloud database storage actions share.

// The four request settings expanded as templates (an unknown name raises).
CdsSettings ExpandCdsSettings(TJuxtornScript *Project, const QString &Server, const QString &DatabaseId,
                              const QString &UserName, const QString &Password);

// The rename and reference rules of a template setting, and those of the
// four request settings.
NameRule CdsTemplateRule(const char *Property);
NameRules CdsSettingRules();

// How the lines "field=value" of a filter or value list become pairs. A
// line takes part when its value, as written, is not empty.
enum class CdsLines {
    Expanded,            // the expanded value is sent, also when empty
    ExpandedNotEmpty,    // a line whose expanded value is empty is left out
    EmptyMarkerOrExpanded, // a value written as "(empty)" is sent empty
};
QList<CdsPair> CdsLinePairs(TJuxtornScript *Project, const QStringList &Lines, CdsLines Mode);
