#pragma once

#include <QString>
#include <QStringList>

// A statement with its ":name" parameters found: the text with each one
// replaced by a positional "?" and the names in the order they occur (a
// name used twice is listed twice). Quoted text ('...', "...", [...],
// `...`, $tag$...$tag$), comments (-- to the line end, /* */) and "::"
// casts are copied unchanged and never yield a parameter.
struct ParsedSql
{
    QString Text;
    QStringList Names;

    // The names once each, in first occurrence, compared without regard to
    // case.
    QStringList UniqueNames() const;
};

ParsedSql ParseSqlParameters(const QString &sql);
