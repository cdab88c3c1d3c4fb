/*
 * Holds one limit for the whole program and refuses texts longer than it; a text of exactly the
 * limit still passes.
 */
#include "core/expressions/TextSizeLimit.h"

#include "core/support/Exception.h"

#include <algorithm>
#include <atomic>

namespace {

// Created at first use, so it is ready even for callers that run during static initialization.
std::atomic<qint64> &programLimit()
{
    static std::atomic<qint64> limit{TextSizeLimit::Default};
    return limit;
}

const QString TooLong = QStringLiteral(
    "%1 would build a text of %2 characters, more than the %3 allowed.");

} // namespace

qint64 TextSizeLimit::program()
{
    return programLimit().load(std::memory_order_relaxed);
}

void TextSizeLimit::setProgram(qint64 characters)
{
    programLimit().store(std::max<qint64>(0, characters), std::memory_order_relaxed);
}

void TextSizeLimit::check(qint64 size, const QString &function)
{
    const qint64 limit = program();
    if (size > limit)
        throw Exception(TooLong.arg(function).arg(size).arg(limit));
}
