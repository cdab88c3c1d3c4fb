#pragma once

#include "report/ReportScriptDeclarations.h"

#include <QString>
#include <QStringList>

#include <optional>

class TqzrForm;
class TqzrReportDesigner;
struct QMetaObject;

// "Name: ClassName" of every component of the layout form that is of the
// class Kind (or derives from it), in creation order.
QStringList LayoutComponentLines(const TqzrForm *Form, const QMetaObject &Kind);

// What the code window proposes at the caret, without widgets. After a "."
// it lists the members of the class of the identifier before the dot (a
// component of the layout, a report variable, a dataset, the printer or a
// font); elsewhere every page, band and element of the layout, every report
// variable and dataset, and the printer. The classes' member lines come
// from the report classes' own completion declarations.
class ReportCodeCompletion
{
public:
    explicit ReportCodeCompletion(const TqzrReportDesigner *Designer);

    // The lines to propose for Text with the caret at Caret (a character
    // position); nothing when the identifier before a "." names nothing
    // known.
    std::optional<QStringList> Lines(const QString &Text, int Caret) const;
    // The upper-case class name the identifier stands for; empty when
    // unknown.
    QString ClassOf(const QString &Identifier) const;

    // A member line "declaration|kind" reads "kind declaration".
    static QString DisplayText(const QString &Line);
    // What accepting a line inserts: the bare identifier.
    static QString InsertedText(const QString &Line);

    const TCompletionList &CompletionItems() const { return FCompletionItems; }

private:
    QStringList allNames() const;

    const TqzrReportDesigner *FDesigner;
    TCompletionList FCompletionItems;
};
