/*
 * Holds a group's triggers in order and keeps three things in step: the group's list, each
 * trigger's links and the server file's flat list. Add and readChild both end in Insert, which
 * links and lists a trigger; Remove undoes this in both lists. The group owns its triggers only
 * jointly, so a trigger can outlive it.
 */
#include "server/TJuxtornTriggerGroup.h"

#include "core/support/Exception.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTrigger.h"

#include <algorithm>

TJuxtornTriggerGroup::TJuxtornTriggerGroup(QObject *owner)
    : TComponent(owner)
{
}

TJuxtornTriggerGroup::~TJuxtornTriggerGroup()
{
    // A group freed while still listed leaves no dangling entry or link.
    if (TJuxtornServerFile *serverFile = m_serverFile.load())
        serverFile->ForgetGroup(this);
    for (const auto &trigger : m_triggers) {
        // Set anew for each trigger, because a failed exchange overwrites it. The link is cleared
        // only while it still names this group, so a trigger since put in another group keeps its
        // new link.
        TJuxtornTriggerGroup *self = this;
        trigger->m_group.compare_exchange_strong(self, nullptr);
    }
}

void TJuxtornTriggerGroup::Add(std::shared_ptr<TJuxtornTrigger> Item)
{
    Insert(int(m_triggers.size()), std::move(Item));
}

void TJuxtornTriggerGroup::Insert(int idx, std::shared_ptr<TJuxtornTrigger> Item)
{
    if (!Item)
        return;
    // An index out of range is clamped: with 3 triggers, -1 inserts at the front and 9 at the end.
    const auto position = m_triggers.begin() + std::clamp(idx, 0, int(m_triggers.size()));
    TJuxtornServerFile *serverFile = ServerFile();
    // Linked before it is listed, so whoever finds the trigger in the flat list can already follow
    // its links.
    Item->SetLinks(serverFile, this);
    m_triggers.insert(position, Item);
    if (serverFile)
        serverFile->AppendTrigger(Item);
}

void TJuxtornTriggerGroup::Remove(TJuxtornTrigger *Item)
{
    const auto found = std::find_if(m_triggers.begin(), m_triggers.end(),
                                    [Item](const auto &held) { return held.get() == Item; });
    // Item is not dereferenced before this check, so null or a trigger of another group changes
    // nothing.
    if (found == m_triggers.end())
        return;
    const std::shared_ptr<TJuxtornTrigger> keep = *found; // alive until both lists let go
    Item->SetLinks(nullptr, nullptr);
    m_triggers.erase(found);
    if (TJuxtornServerFile *serverFile = ServerFile())
        serverFile->RemoveTrigger(Item);
}

QList<TComponent *> TJuxtornTriggerGroup::streamedChildren() const
{
    QList<TComponent *> children;
    for (const auto &trigger : m_triggers)
        children += trigger.get();
    return children;
}

void TJuxtornTriggerGroup::readChild(TComponent *child)
{
    auto *trigger = qobject_cast<TJuxtornTrigger *>(child);
    if (!trigger)
        throw Exception(QStringLiteral("A trigger group holds triggers only"));
    // Triggers are held shared, not owned by the component being read.
    trigger->setParent(nullptr);
    Add(std::shared_ptr<TJuxtornTrigger>(trigger));
}
