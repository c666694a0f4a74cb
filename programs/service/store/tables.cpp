#include "programs/service/store/tables.h"

namespace service {

const std::vector<std::vector<const char*>>& tableVersions()
{
    static const std::vector<std::vector<const char*>> versions = {
        {
            "CREATE TABLE properties (key TEXT PRIMARY KEY, value TEXT)",

            // A group's root folder has the group's id and the parent 0. "removed" is the id of the item whose removal
            // took this one along.
            R"(CREATE TABLE items (id INTEGER PRIMARY KEY AUTOINCREMENT, group_id INTEGER, parent_id INTEGER, name TEXT,
                               is_folder INTEGER, size INTEGER, version INTEGER, hash TEXT, created INTEGER,
                               modified INTEGER, removed INTEGER))",
            "CREATE UNIQUE INDEX items_by_place ON items (parent_id, removed, name)",
            "CREATE TABLE groups (id INTEGER PRIMARY KEY, type TEXT)",
            R"(CREATE TABLE versions (item_id INTEGER, number INTEGER, size INTEGER, hash TEXT, created INTEGER,
                                  PRIMARY KEY (item_id, number)) WITHOUT ROWID)",
            "CREATE INDEX versions_by_hash ON versions (hash)",

            "CREATE TABLE usage (bytes INTEGER)",
            "INSERT INTO usage VALUES (0)",
            "CREATE TRIGGER item_added AFTER INSERT ON items BEGIN UPDATE usage SET bytes = bytes + new.size; END",
            R"(CREATE TRIGGER item_changed AFTER UPDATE OF size, removed ON items BEGIN
               UPDATE usage SET bytes = bytes + new.size * (new.removed = 0) - old.size * (old.removed = 0);
           END)",

            R"(CREATE TABLE local_copies (path TEXT PRIMARY KEY, item_id INTEGER, version INTEGER, size INTEGER,
                                      modified_ns INTEGER, inode INTEGER) WITHOUT ROWID)",

            // "list", "position" and "ready" follow from the status; they are here to be indexed.
            R"(CREATE TABLE tasks (id INTEGER PRIMARY KEY AUTOINCREMENT, parent_id INTEGER, type INTEGER, status INTEGER,
                               name TEXT, local_path TEXT, folder_id INTEGER, item_id INTEGER, version INTEGER,
                               size INTEGER, tracked INTEGER, keep_local INTEGER, expanded INTEGER, error INTEGER,
                               message TEXT, time INTEGER, list INTEGER, position INTEGER, ready INTEGER))",
            "CREATE INDEX tasks_by_list ON tasks (parent_id, list, position)",
            "CREATE INDEX tasks_ready ON tasks (id) WHERE ready",
            "CREATE INDEX tasks_open ON tasks (local_path) WHERE list <> 2", // Not TaskFilter::Finished.

            R"(CREATE TABLE task_totals (parent_id INTEGER, status INTEGER, count INTEGER, bytes INTEGER,
                                     PRIMARY KEY (parent_id, status)) WITHOUT ROWID)",
            R"(CREATE TRIGGER task_added AFTER INSERT ON tasks BEGIN
               INSERT INTO task_totals VALUES (new.parent_id, new.status, 1, new.size)
                   ON CONFLICT DO UPDATE SET count = count + 1, bytes = bytes + new.size;
           END)",
            R"(CREATE TRIGGER task_changed AFTER UPDATE OF status, size ON tasks BEGIN
               UPDATE task_totals SET count = count - 1, bytes = bytes - old.size
                   WHERE parent_id = old.parent_id AND status = old.status;
               INSERT INTO task_totals VALUES (new.parent_id, new.status, 1, new.size)
                   ON CONFLICT DO UPDATE SET count = count + 1, bytes = bytes + new.size;
           END)",
            R"(CREATE TRIGGER task_removed AFTER DELETE ON tasks BEGIN
               UPDATE task_totals SET count = count - 1, bytes = bytes - old.size
                   WHERE parent_id = old.parent_id AND status = old.status;
               DELETE FROM task_totals WHERE parent_id = old.id;
           END)",
        },
        {
            // A local folder that is kept in the cloud folder item_id. What it holds is in local_copies, its folders
            // with the version 0.
            R"(CREATE TABLE sync_folders (id INTEGER PRIMARY KEY AUTOINCREMENT, local_path TEXT UNIQUE, item_id INTEGER,
                                      created INTEGER))",
        },
        {
            // A file or folder that the person shares, since "created". An item has one link at most.
            "CREATE TABLE shares (item_id INTEGER PRIMARY KEY, created INTEGER)",
        },
        {
            // What the person has not looked at yet, by the tab or tray entry that shows it; "detail" is empty or
            // names what of that kind it is.
            "CREATE TABLE marks (type TEXT, detail TEXT, PRIMARY KEY (type, detail)) WITHOUT ROWID",
        },
        {
            // The text of the person's documents for content search, by the item's id as the row id.
            "CREATE VIRTUAL TABLE content_index USING fts5 (name, body)",
        },
        {
            // The message centre's messages; "wait" is set while a client waits for the message to change.
            R"(CREATE TABLE messages (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT, time INTEGER, read INTEGER,
                                  wait INTEGER, kind TEXT, text TEXT, item_id INTEGER, group_id INTEGER))",
            "CREATE INDEX messages_by_category ON messages (category, id)",
            "CREATE INDEX messages_unread ON messages (id) WHERE read = 0",
            // The notify switch of a numbered category.
            "CREATE TABLE message_switches (category TEXT PRIMARY KEY, notify INTEGER) WITHOUT ROWID",
        },
        {
            // The task queue counts the changes of its tasks' statuses into task_totals itself, once for all the tasks
            // of a transaction; added and removed tasks are still counted here.
            "DROP TRIGGER task_changed",
        },
        {
            // Words as a person searches them in every language (word_tokenizer.h): the index is read anew.
            "DROP TABLE content_index",
            "CREATE VIRTUAL TABLE content_index USING fts5 (name, body, tokenize = 'words')",
            "UPDATE properties SET value = '1' WHERE key = 'contentSearchStatus' AND value <> '0'",
        },
        {
            // What is added is counted by the task queue and the file store themselves, once for each transaction: a
            // trigger on each row made the insert of a task, of which a first sync adds one for each file, three times
            // as slow, and that of a file half as slow again. Removed tasks and changed files are still counted here.
            "DROP TRIGGER task_added",
            "DROP TRIGGER item_added",
        },
        {
            // The numbers of the sign-in tickets used, until the end of each: a ticket is used once, whenever the
            // service started.
            "CREATE TABLE used_sign_in_tickets (nonce TEXT PRIMARY KEY, ends INTEGER) WITHOUT ROWID",
        },
        {
            // The contents' hashes fall anywhere in their index, so that each file of a large sync wrote a page of it
            // into the commit: an index of their first eight letters is a quarter of its size, and a commit of many
            // files writes fewer of its pages. A lookup compares the whole hash after it.
            "DROP INDEX versions_by_hash",
            "CREATE INDEX versions_by_hash_start ON versions (substr(hash, 1, 8))",
        }};
    return versions;
}

} // namespace service
