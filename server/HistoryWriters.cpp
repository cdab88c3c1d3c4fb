#include "server/HistoryWriters.h"

#include "server/HistoryWriter.h"

#include <map>
#include <mutex>

namespace {

class Registry
{
public:
    HistoryReceipt HandOver(const HistoryTarget &Target, THistoryRow Row)
    {
        // Looking up and handing over are one step, so StopAll cannot stop
        // a writer between them and refuse the row.
        std::lock_guard lock(m_mutex);
        return WriterOf(Target)->HandOver(std::move(Row));
    }

    std::shared_ptr<HistoryWriter> Of(const HistoryTarget &Target)
    {
        std::lock_guard lock(m_mutex);
        return WriterOf(Target);
    }

    void StopAll()
    {
        std::map<QString, std::shared_ptr<HistoryWriter>> writers;
        {
            std::lock_guard lock(m_mutex);
            writers.swap(m_writers);
        }
        for (auto &[key, writer] : writers)
            writer->Stop();
    }

private:
    std::shared_ptr<HistoryWriter> &WriterOf(const HistoryTarget &Target)
    {
        std::shared_ptr<HistoryWriter> &writer = m_writers[Target.Key()];
        if (!writer)
            writer = std::make_shared<HistoryWriter>(Target);
        return writer;
    }

    std::mutex m_mutex;
    std::map<QString, std::shared_ptr<HistoryWriter>> m_writers;
};

// Never destroyed: at the end of the process Qt's SQL module may already be
// gone when static objects of the program are destroyed, so a writer must
// not close its connection then. The program stops its writers itself
// (StopAll) while everything is in place; a writer still there at the end
// of the process ends with it, like any thread.
Registry &registry()
{
    static Registry *const instance = new Registry;
    return *instance;
}

} // namespace

std::shared_ptr<HistoryWriter> HistoryWriters::Of(const HistorySettings &Settings)
{
    return registry().Of(THistoryDatabase::TargetOf(Settings));
}

void HistoryWriters::Write(const HistorySettings &Settings, THistoryRow Row)
{
    HandOver(Settings, std::move(Row)).Wait();
}

HistoryReceipt HistoryWriters::HandOver(const HistorySettings &Settings, THistoryRow Row)
{
    return registry().HandOver(THistoryDatabase::TargetOf(Settings), std::move(Row));
}

void HistoryWriters::StopAll()
{
    registry().StopAll();
}
