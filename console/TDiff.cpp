/*
 * Searches two arrays from both ends for the middle of a shortest edit script, splits them there
 * and repeats the search on both parts. Run trims the equal ends and sets up two work buffers that
 * the whole recursion shares. Changes are reported from front to back, and matches are not
 * reported at all: AddChange fills them in before a change, and Run adds those after the last one.
 * LastCompareRec holds the position reached in both arrays, so the order of the reports matters. A
 * cancel only sets a flag, which the search checks after it has run the message pump.
 */
#include "console/TDiff.h"

#include "console/ConsoleTexts.h"
#include "core/support/Exception.h"

#include <QScopeGuard>

#include <algorithm>
#include <type_traits>

// The diagonal searches keep, per diagonal k (x - y), the furthest point
// reached: forward the largest x reached from the start of the ranges,
// backward the smallest x from which their end is reached. Diagonals not
// reached yet hold a value outside 0..n.
namespace {

constexpr qint32 ForwardUnreached = -1;

bool ForwardReached(qint32 x) { return x >= 0; }

} // namespace

TDiff::TDiff(QObject *parent) : QObject(parent)
{
    Clear();
}

TDiff::~TDiff() = default;

bool TDiff::Execute(const qint32 *pints1, const qint32 *pints2, qint32 len1, qint32 len2)
{
    return Run(pints1, pints2, len1, len2);
}

bool TDiff::Execute(const char16_t *pchrs1, const char16_t *pchrs2, qint32 len1, qint32 len2)
{
    return Run(pchrs1, pchrs2, len1, len2);
}

void TDiff::Clear()
{
    // The run still reads the arrays and extends the records: a Clear from
    // a message handled during it stops the run, which then clears.
    if (fExecuting) {
        fCancelled = true;
        return;
    }
    fCompareList.clear();
    // Both positions go back to -1, so the first step forward lands on item 0.
    LastCompareRec = TCompareRec{};
    fDiffStats = TDiffStats{};
    Chrs1 = Chrs2 = nullptr;
    Ints1 = Ints2 = nullptr;
}

TCompareRec TDiff::GetCompare(qint32 index) const
{
    if (index < 0 || index >= Count())
        throw Exception(ConsoleTexts::CompareIndexOutOfRange.arg(index));
    return fCompareList.at(index);
}

// Both arrays must stay in place until this returns, since the rows are filled from them during
// the run. For ABCD and AXCD the end CD is trimmed first, then the A in front, leaving B against
// X. The result is three matches and one modification.
template <typename Item>
bool TDiff::Run(const Item *items1, const Item *items2, qint32 len1, qint32 len2)
{
    if (fExecuting)
        return false;
    fCancelled = false;
    Clear();
    fExecuting = true;
    const auto notExecuting = qScopeGuard([this] { fExecuting = false; });
    if constexpr (std::is_same_v<Item, char16_t>) {
        Chrs1 = items1;
        Chrs2 = items2;
    } else {
        Ints1 = items1;
        Ints2 = items2;
    }

    qint32 n = len1;
    qint32 m = len2;
    while (n > 0 && m > 0 && items1[n - 1] == items2[m - 1]) {
        --n;
        --m;
    }
    // Equal arrays leave nothing to search; all their rows come from the final AddMatchesUpTo.
    if (n > 0 || m > 0) {
        qint32 p = 0;
        while (p < n && p < m && items1[p] == items2[p])
            ++p;
        n -= p;
        m -= p;
        // Each remaining item gives at most one row, so n + m is the upper limit.
        fCompareList.reserve(qsizetype(n) + m);
        const qint32 N = std::min(std::max(n, m), MaxDiagonal);
        const auto freeBuffers = qScopeGuard([this] {
            fDiagBuffer = {};
            bDiagBuffer = {};
            fDiag = bDiag = nullptr;
        });
        // Diagonals -(N + 1) to N + 1 are used, which is 2N + 3 entries; N = 2 gives 7. The
        // pointers are set to the middle so that negative diagonals can index directly. Parts
        // split off later are never longer, so they fit as well.
        fDiagBuffer.assign(2 * std::size_t(N) + 3, 0);
        bDiagBuffer.assign(2 * std::size_t(N) + 3, 0);
        fDiag = fDiagBuffer.data() + N + 1;
        bDiag = bDiagBuffer.data() + N + 1;
        RecursiveDiff(items1, items2, p, p, n, m);
    }
    if (fCancelled) {
        // Clear would only set the cancel flag again while fExecuting is true. The flag itself
        // survives the clearing, so Cancelled still tells why the run returned false.
        fExecuting = false;
        Clear();
        return false;
    }
    AddMatchesUpTo(len1 - 1);
    return true;
}

template <typename Item>
void TDiff::RecursiveDiff(const Item *items1, const Item *items2, qint32 offset1, qint32 offset2, qint32 n, qint32 m)
{
    RunMessageQueue();
    if (fCancelled)
        return;
    if (n == 0 && m == 0)
        return;
    // With one side used up, the rest of the other is a single block of changes.
    if (n == 0) {
        AddChange(offset1, m, TChangeKind::ckAdd);
        return;
    }
    if (m == 0) {
        AddChange(offset1, n, TChangeKind::ckDelete);
        return;
    }
    const Item *a = items1 + offset1;
    const Item *b = items2 + offset2;
    // A single differing pair needs no search; the deletion and the addition are merged into one
    // modification.
    if (n == 1 && m == 1 && a[0] != b[0]) {
        AddChange(offset1, 1, TChangeKind::ckDelete);
        AddChange(offset1, 1, TChangeKind::ckAdd);
        return;
    }

    // Ranges handed down start and end with differing items, so these
    // snakes are empty; they are followed anyway so that equal ranges end
    // here with nothing to record.
    qint32 head = 0;
    while (head < n && head < m && a[head] == b[head])
        ++head;
    qint32 tail = n;
    while (tail > 0 && tail - (n - m) > 0 && a[tail - 1] == b[tail - 1 - (n - m)])
        --tail;
    // On equal lengths both searches start on the same diagonal, and meeting there without an edit
    // means the ranges are equal. Their rows are added later by AddMatchesUpTo.
    if (n == m && head >= tail)
        return;
    fDiag[-1] = fDiag[1] = ForwardUnreached;
    fDiag[0] = head;
    bDiag[-1] = bDiag[1] = n + 1;
    // bDiag is indexed relative to diagonal n - m, where the backward search starts, so entry 0
    // stands for that diagonal.
    bDiag[0] = tail;

    const qint32 N = std::min(std::max(n, m), MaxDiagonal);
    for (qint32 D = 1; D <= N; ++D) {
        if (D % 200 == 0) {
            RunMessageQueue();
            if (fCancelled)
                return;
        }
        // After a split the deeper calls have overwritten both buffers, so this search must end
        // here and cannot go on with the next D.
        if (SearchStep(items1, items2, offset1, offset2, n, m, D))
            return;
    }
    // A script has at most n + m edits and the two searches share them, so D up to the longer
    // length is enough. The search gives up here when MaxDiagonal cuts it shorter.
    throw Exception(std::is_same_v<Item, char16_t> ? ConsoleTexts::DiffErrorChr : ConsoleTexts::DiffErrorInt);
}

// One value of D: the forward paths, then the backward paths. On a meeting
// the ranges before and after the middle snake are compared and true is
// returned.
template <typename Item>
bool TDiff::SearchStep(const Item *items1, const Item *items2, qint32 offset1, qint32 offset2, qint32 n, qint32 m,
                       qint32 D)
{
    const Item *a = items1 + offset1;
    const Item *b = items2 + offset2;
    const qint32 delta = n - m;
    // The number of edits is odd exactly when delta is. Odd totals meet in the forward half, after
    // D and D - 1 edits, even ones in the backward half, after D each.
    const bool odd = (delta & 1) != 0;
    const qint32 backwardUnreached = n + 1;
    const auto backwardReached = [n](qint32 x) { return x <= n; };
    // The items between the two points match and are left out of both calls. The front part must
    // go first, because rows are only ever appended.
    const auto splitAt = [&](qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
        RecursiveDiff(items1, items2, offset1, offset2, x1, y1);
        RecursiveDiff(items1, items2, offset1 + x2, offset2 + y2, n - x2, m - y2);
    };
    // The neighbours just outside this step are read below and may still hold values from another
    // range.
    fDiag[D + 1] = fDiag[-D - 1] = ForwardUnreached;
    bDiag[D + 1] = bDiag[-D - 1] = backwardUnreached;

    // Paths of D edits end on diagonals of D's parity; where n cuts the
    // range short the first such diagonal below it starts.
    const qint32 firstForward = D <= n ? D : n - ((D - n) & 1);
    // With n = 3 the walk starts at 2 for D = 4 and at 3 for D = 5. Its neighbours have the other
    // parity and still hold step D - 1, so the buffer can be updated in place.
    for (qint32 k = firstForward; k >= std::max(-D, -m); k -= 2) {
        qint32 x = fDiag[k];
        // Coming from k - 1 deletes an item of a; coming from k + 1, below, adds an item of b. The
        // larger x wins.
        if (ForwardReached(fDiag[k - 1]) && fDiag[k - 1] < n)
            x = std::max(x, fDiag[k - 1] + 1);
        if (ForwardReached(fDiag[k + 1]) && fDiag[k + 1] - (k + 1) < m)
            x = std::max(x, fDiag[k + 1]);
        if (!ForwardReached(x))
            continue;
        qint32 y = x - k;
        while (x < n && y < m && a[x] == b[y]) {
            ++x;
            ++y;
        }
        fDiag[k] = x;
        const qint32 r = k - delta;
        // Only the diagonals of the D - 1 finished backward steps count. For a = {1, 2} and b =
        // {3} the meeting comes at D = 2, k = 2 with x = 2, y = 0: two deletions, then one
        // addition.
        if (odd && r >= -(D - 1) && r <= D - 1 && backwardReached(bDiag[r]) && x >= bDiag[r]) {
            qint32 xs = x;
            qint32 ys = y;
            while (xs > 0 && ys > 0 && a[xs - 1] == b[ys - 1]) {
                --xs;
                --ys;
            }
            splitAt(xs, ys, x, y);
            return true;
        }
    }

    for (qint32 k = delta + D; k >= std::max(delta - D, -m); k -= 2) {
        const qint32 r = k - delta;
        qint32 x = bDiag[r];
        // Mirror of the forward step: from k + 1 a deletion is taken back, from k - 1 an addition,
        // and the smaller x wins.
        if (backwardReached(bDiag[r + 1]) && bDiag[r + 1] > 0)
            x = std::min(x, bDiag[r + 1] - 1);
        if (backwardReached(bDiag[r - 1]) && bDiag[r - 1] - (k - 1) > 0)
            x = std::min(x, bDiag[r - 1]);
        if (!backwardReached(x))
            continue;
        qint32 y = x - k;
        while (x > 0 && y > 0 && a[x - 1] == b[y - 1]) {
            --x;
            --y;
        }
        bDiag[r] = x;
        // The forward half has already done step D, so its outermost diagonals count too. Those it
        // cut off still hold the unreached value.
        if (!odd && k >= -D && k <= D && ForwardReached(fDiag[k]) && fDiag[k] >= x) {
            qint32 xe = x;
            qint32 ye = y;
            while (xe < n && ye < m && a[xe] == b[ye]) {
                ++xe;
                ++ye;
            }
            splitAt(x, y, xe, ye);
            return true;
        }
    }
    return false;
}

void TDiff::RunMessageQueue()
{
    if (fMessagePump)
        fMessagePump();
}

// Changes arrive in order, so items of the first array not yet recorded before offset1 are
// matches. Matches advance both positions, which is why no offset into the second array is needed.
void TDiff::AddChange(qint32 offset1, qint32 count, TChangeKind kind)
{
    AddMatchesUpTo(offset1 - 1);
    for (qint32 i = 0; i < count; ++i) {
        if (kind == TChangeKind::ckAdd)
            AddAddition();
        else
            AddDeletion();
    }
}

void TDiff::AddMatchesUpTo(qint32 lastIndex1)
{
    while (LastCompareRec.oldIndex1 < lastIndex1)
        AddMatch();
}

void TDiff::AddMatch()
{
    ++LastCompareRec.oldIndex1;
    ++LastCompareRec.oldIndex2;
    LastCompareRec.Kind = TChangeKind::ckNone;
    SetItem1(LastCompareRec);
    SetItem2(LastCompareRec);
    fCompareList.append(LastCompareRec);
    ++fDiffStats.matches;
}

// An addition right after deletions pairs with the first unpaired one of
// them instead, so k deletions and l additions at one place give min(k, l)
// modifications in order.
void TDiff::AddAddition()
{
    if (LastCompareRec.Kind == TChangeKind::ckDelete) {
        const qint32 first = FirstOfTrailingRun(TChangeKind::ckDelete);
        ++LastCompareRec.oldIndex2;
        TCompareRec &paired = fCompareList[first];
        paired.Kind = TChangeKind::ckModify;
        paired.oldIndex2 = LastCompareRec.oldIndex2;
        SetItem2(paired);
        --fDiffStats.deletes;
        ++fDiffStats.modifies;
        // Once the last open deletion is paired, the next addition must start a row of its own.
        // Two deletions and three additions give two modifications and one addition.
        if (first == Count() - 1)
            LastCompareRec.Kind = TChangeKind::ckModify;
        return;
    }
    LastCompareRec.Kind = TChangeKind::ckAdd;
    ++LastCompareRec.oldIndex2;
    // LastCompareRec still carries the item of the previous row, which an addition must not show.
    ClearItem1(LastCompareRec);
    SetItem2(LastCompareRec);
    fCompareList.append(LastCompareRec);
    ++fDiffStats.adds;
}

void TDiff::AddDeletion()
{
    // The same pairing in the other direction, for a split that reports additions before
    // deletions.
    if (LastCompareRec.Kind == TChangeKind::ckAdd) {
        const qint32 first = FirstOfTrailingRun(TChangeKind::ckAdd);
        ++LastCompareRec.oldIndex1;
        TCompareRec &paired = fCompareList[first];
        paired.Kind = TChangeKind::ckModify;
        paired.oldIndex1 = LastCompareRec.oldIndex1;
        SetItem1(paired);
        --fDiffStats.adds;
        ++fDiffStats.modifies;
        if (first == Count() - 1)
            LastCompareRec.Kind = TChangeKind::ckModify;
        return;
    }
    LastCompareRec.Kind = TChangeKind::ckDelete;
    ++LastCompareRec.oldIndex1;
    SetItem1(LastCompareRec);
    ClearItem2(LastCompareRec);
    fCompareList.append(LastCompareRec);
    ++fDiffStats.deletes;
}

// The list must not be empty and must end in a row of this kind; both callers check
// LastCompareRec.Kind first.
qint32 TDiff::FirstOfTrailingRun(TChangeKind kind) const
{
    qint32 first = Count() - 1;
    while (first > 0 && fCompareList.at(first - 1).Kind == kind)
        --first;
    return first;
}

// The position must already be advanced, since it is used directly as the index.
void TDiff::SetItem1(TCompareRec &rec) const
{
    if (IntegerForm())
        rec.int1 = Ints1[rec.oldIndex1];
    else
        rec.chr1 = Chrs1[rec.oldIndex1];
}

void TDiff::SetItem2(TCompareRec &rec) const
{
    if (IntegerForm())
        rec.int2 = Ints2[rec.oldIndex2];
    else
        rec.chr2 = Chrs2[rec.oldIndex2];
}

void TDiff::ClearItem1(TCompareRec &rec)
{
    rec.int1 = 0;
    rec.chr1 = 0;
}

void TDiff::ClearItem2(TCompareRec &rec)
{
    rec.int2 = 0;
    rec.chr2 = 0;
}
