/*
 * Works on the report script as a list of lines: finds where a new event procedure goes, builds
 * its stub and places the caret in it.
 */
#include "designer/reportdesigner/EventHandlerCode.h"

#include <algorithm>

QStringList EmptyReportScript()
{
    return {QString(), QStringLiteral("begin"), QStringLiteral("end.")};
}

// For the empty script, "end." sets the level to 1 and "begin" brings it to 0, so the answer is 1.
int EventProcedureInsertLine(const QStringList &Code)
{
    int level = 0;
    bool inMainBlock = false;
    for (int i = int(Code.size()) - 1; i >= 0; --i) {
        const QString line = Code.at(i).trimmed().toUpper();
        if (!inMainBlock) {
            if (line == QLatin1String("END.")) {
                inMainBlock = true;
                level = 1;
            }
            continue;
        }
        if (line == QLatin1String("END;"))
            ++level;
        else if (line == QLatin1String("BEGIN") && --level == 0)
            return i;
    }
    return 0;
}

QStringList EventProcedureStub(const QString &Name)
{
    return {QStringLiteral("  procedure ") + Name + u';', QStringLiteral("  begin"),
            QStringLiteral("    //your code here"), QStringLiteral("  end;"), QString()};
}

TCodePosition EventProcedureCaret(const QStringList &Code, const QString &Name)
{
    const QString text = Code.join(QStringLiteral("\r\n"));
    const qsizetype found = text.indexOf(Name, 0, Qt::CaseInsensitive);
    // The 12 spans what follows the name in a stub: the semicolon, a line break, "  begin" and
    // another line break, or 1 + 2 + 7 + 2.
    qsizetype index = (found < 0 ? 0 : found + 1) + Name.size() + 12;
    TCodePosition position;
    for (int line = 0; line < Code.size(); ++line) {
        const qsizetype length = Code.at(line).size();
        position = {line, int(std::min(index, length))};
        // Up to length + 1 the index is still on this line or in its break; std::min has already
        // held the column at the line end.
        if (index <= length + 1)
            return position;
        index -= length + 2;
    }
    return position;
}
