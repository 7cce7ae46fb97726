/*
 * Keeps the scheduled notifications as one JSON array under a single store key. Each change is a
 * full round trip: Scheduled parses the text, Schedule or Cancel edits the resulting vector, and
 * Save writes the whole list back and flushes. No list is held in memory between calls, so the
 * store is the only state. Permission sits under its own key, which Schedule checks before it
 * touches the list.
 */
#include "engine/Notifications.h"

#include <algorithm>

#include "engine/Guid.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"

namespace kestro::engine {

namespace {
// A missing member or one that is not a string reads as empty, so an incomplete entry does not
// throw here.
std::string Text(const Json& j, const char* field) {
    auto it = j.find(field);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

bool StoreNotificationService::HasPermission() {
    // Any other stored text, or none, counts as no permission.
    return store_.Get(kPermissionKey, "") == "granted";
}

void StoreNotificationService::RequestPermission(std::function<void(bool granted)> done) {
    store_.Set(kPermissionKey, grantOnRequest ? "granted" : "denied");
    store_.Flush();
    Log(std::string("Notification permission ") + (grantOnRequest ? "granted" : "denied"));
    // Runs before this call returns but after the answer is stored, so the callback can call
    // Schedule at once.
    if (done) done(grantOnRequest);
}

std::vector<LocalNotification> StoreNotificationService::Scheduled() {
    std::vector<LocalNotification> list;
    auto text = store_.Get(kListKey);
    if (!text) return list;
    std::string error;
    auto doc = ParseJson(*text, &error);
    // Malformed text fails the first test; valid JSON of another shape, such as {}, fails the
    // second. The stored text stays until a Save replaces it.
    if (!doc || !doc->is_array()) {
        // A damaged list is dropped rather than blocking every later schedule.
        Log("Stored notifications are unreadable and were reset: " + (doc ? "not a list" : error));
        return list;
    }
    for (auto& item : *doc) {
        if (!item.is_object()) continue;
        LocalNotification n;
        n.id = Text(item, "id");
        n.channel = Text(item, "channel");
        n.title = Text(item, "title");
        n.message = Text(item, "message");
        n.data = Text(item, "data");
        n.smallIcon = Text(item, "smallIcon");
        n.largeIcon = Text(item, "largeIcon");
        try {
            // An absent or null time keeps the default 0; 1.7e9 is read as 1700000000, while 2.5
            // or "5" throws.
            ReadJsonIntegerMember(item, "fireTime", n.fireTimeLocalSeconds);
        } catch (const std::invalid_argument& e) {
            // A time that cannot be read would fire at once or never; the entry is dropped instead.
            Log(std::string("A stored notification was dropped: ") + e.what());
            continue;
        }
        // Cancel finds entries by id, so one without an id is left out, and the next Save drops it
        // from the store.
        if (!n.id.empty()) list.push_back(std::move(n));
    }
    return list;
}

void StoreNotificationService::Save(const std::vector<LocalNotification>& list) {
    Json doc = Json::array();
    for (auto& n : list)
        doc.push_back({{"id", n.id},
                       {"channel", n.channel},
                       {"title", n.title},
                       {"message", n.message},
                       {"data", n.data},
                       {"smallIcon", n.smallIcon},
                       {"largeIcon", n.largeIcon},
                       {"fireTime", n.fireTimeLocalSeconds}});
    store_.Set(kListKey, DumpCompact(doc));
    // Scheduling happens as the app goes to the background: commit now, no later frame may come.
    store_.Flush();
}

std::string StoreNotificationService::Schedule(const LocalNotification& notification) {
    if (!HasPermission()) {
        Log("Notification \"" + notification.title + "\" not scheduled: no permission");
        return {};
    }
    auto list = Scheduled();
    LocalNotification n = notification;
    // Replaces whatever id the caller filled in; the returned one is what Cancel expects.
    n.id = NewGuid(random_);
    list.push_back(n);
    Save(list);
    Log("Notification scheduled on \"" + n.channel + "\" at " + std::to_string(n.fireTimeLocalSeconds) +
        ": " + n.title + " / " + n.message + " (" + n.id + ")");
    return n.id;
}

void StoreNotificationService::Cancel(const std::string& id) {
    auto list = Scheduled();
    auto before = list.size();
    std::erase_if(list, [&](const LocalNotification& n) { return n.id == id; });
    // An unknown id causes no write and no log line.
    if (list.size() == before) return;
    Save(list);
    Log("Notification cancelled (" + id + ")");
}

}  // namespace kestro::engine
