#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <vector>

// What a compare record says about its items.
enum class TChangeKind { ckNone, ckAdd, ckDelete, ckModify };

// One row of a comparison: the positions reached in both arrays and the items
// concerned (0 on the side that has none). The character form fills chr1 and
// chr2, the integer form int1 and int2; the other pair stays 0.
struct TCompareRec
{
    TChangeKind Kind = TChangeKind::ckNone;
    qint32 oldIndex1 = -1;
    qint32 oldIndex2 = -1;
    char16_t chr1 = 0;
    char16_t chr2 = 0;
    qint32 int1 = 0;
    qint32 int2 = 0;

    bool operator==(const TCompareRec &) const = default;
};

struct TDiffStats
{
    qint32 matches = 0;
    qint32 adds = 0;
    qint32 deletes = 0;
    qint32 modifies = 0;

    bool operator==(const TDiffStats &) const = default;
};

// A shortest edit script between two arrays (the linear-space form of the
// O(ND) difference search), delivered as compare records in the order of
// both arrays. A run lets the message queue run now and then through the
// message pump, so the user can press cancel; a second Execute from there
// returns false at once.
class TDiff : public QObject
{
    Q_OBJECT

public:
    // The longest diagonal search; longer arrays are compared as far as it
    // reaches.
    static constexpr qint32 MaxDiagonal = 16777215;

    explicit TDiff(QObject *parent = nullptr);
    ~TDiff() override;

    bool Execute(const qint32 *pints1, const qint32 *pints2, qint32 len1, qint32 len2);
    bool Execute(const char16_t *pchrs1, const char16_t *pchrs2, qint32 len1, qint32 len2);
    void Cancel() { fCancelled = true; }
    void Clear();

    bool Cancelled() const { return fCancelled; }
    qint32 Count() const { return qint32(fCompareList.size()); }
    TDiffStats DiffStats() const { return fDiffStats; }
    TCompareRec GetCompare(qint32 index) const;

    // The step that lets the message queue run during a long comparison
    // (the window passes QCoreApplication::processEvents); none by default.
    void SetMessagePump(std::function<void()> pump) { fMessagePump = std::move(pump); }

private:
    template <typename Item>
    bool Run(const Item *items1, const Item *items2, qint32 len1, qint32 len2);
    template <typename Item>
    void RecursiveDiff(const Item *items1, const Item *items2, qint32 offset1, qint32 offset2, qint32 n, qint32 m);
    template <typename Item>
    bool SearchStep(const Item *a, const Item *b, qint32 offset1, qint32 offset2, qint32 n, qint32 m, qint32 D);

    void RunMessageQueue();
    void AddChange(qint32 offset1, qint32 count, TChangeKind kind);
    void AddMatch();
    void AddAddition();
    void AddDeletion();
    void AddMatchesUpTo(qint32 lastIndex1);
    bool IntegerForm() const { return Ints1 != nullptr || Ints2 != nullptr; }
    void SetItem1(TCompareRec &rec) const;
    void SetItem2(TCompareRec &rec) const;
    static void ClearItem1(TCompareRec &rec);
    static void ClearItem2(TCompareRec &rec);
    qint32 FirstOfTrailingRun(TChangeKind kind) const;

    QList<TCompareRec> fCompareList;
    bool fCancelled = false;
    bool fExecuting = false;
    std::vector<qint32> fDiagBuffer;
    std::vector<qint32> bDiagBuffer;
    const char16_t *Chrs1 = nullptr;
    const char16_t *Chrs2 = nullptr;
    const qint32 *Ints1 = nullptr;
    const qint32 *Ints2 = nullptr;
    TCompareRec LastCompareRec;
    qint32 *fDiag = nullptr;
    qint32 *bDiag = nullptr;
    TDiffStats fDiffStats;
    std::function<void()> fMessagePump;
};
