/*
 * Stores each secret as one keyring item, looked up by a folder and key pair. connect is the only
 * way to get an object: it checks for a bus address, opens the session bus, asks whether the
 * service is running and makes one trial lookup, returning null if a step fails. After that get
 * and put each build an attribute table, make one blocking libsecret call and free what they were
 * given.
 */
#include "platform/store/KeyringCredentialStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/base/DebugLog.h"

namespace platform {

namespace {

// The schema name and both attributes take part in matching, so changing any of them would leave
// items already stored unfindable. It is static so that the pointer stays valid after the call.
const SecretSchema* schema()
{
    static const SecretSchema kSchema = {
        "org.orvanta.Credential",
        SECRET_SCHEMA_NONE,
        {
            {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &kSchema;
}

// GLib would otherwise try to launch a bus of its own, which a desktop without one does not want.
bool busAddressKnown()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return true;
    // Without the variable, the usual socket place is tried: a runtime folder of /run/user/1000
    // gives /run/user/1000/bus, which has to exist and be a socket.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info{};
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// NameHasOwner is answered by the bus daemon itself, so asking does not start the service. The
// call waits at most 2000 ms, and an error or timeout counts as not running.
bool serviceRuns(GDBusConnection* bus)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
        &error);
    if (!reply) {
        g_clear_error(&error);
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

// The table owns its strings and releases them with g_free, hence the g_strdup on both names and
// values. The caller drops the table with g_hash_table_unref.
GHashTable* attributes(const std::string& folder, const std::string& key)
{
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup("folder"), g_strdup(folder.c_str()));
    g_hash_table_insert(table, g_strdup("key"), g_strdup(key.c_str()));
    return table;
}

// The service's own words, never the secret: libsecret's messages carry no values.
void logFailure(const char* what, GError* error)
{
    DebugLog::warn("credentials: keyring %s failed: %s", what, error ? error->message : "no reason given");
    // Frees the error through a copy of the pointer, so the caller's own pointer must not be used
    // afterwards.
    g_clear_error(&error);
}

}  // namespace

std::unique_ptr<KeyringCredentialStore> KeyringCredentialStore::connect(const std::string& folder)
{
    if (!busAddressKnown())
        return nullptr;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return nullptr;
    }
    // A bus that goes away must cost the keyring, not the whole app.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    if (!serviceRuns(bus)) {
        g_object_unref(bus);
        return nullptr;
    }
    // From here the store owns the bus reference, so the early return below releases it through
    // the destructor.
    std::unique_ptr<KeyringCredentialStore> store(new KeyringCredentialStore(folder, bus));
    // A locked or broken service says so here, once, rather than on the first sign-in.
    GHashTable* probe = attributes(folder, "");
    // Only the error matters: finding no item under the empty key is a normal answer and still
    // counts as a working keyring.
    SecretValue* value = secret_service_lookup_sync(nullptr, schema(), probe, nullptr, &error);
    g_hash_table_unref(probe);
    if (value)
        secret_value_unref(value);
    if (error) {
        logFailure("lookup", error);
        return nullptr;
    }
    return store;
}

KeyringCredentialStore::KeyringCredentialStore(std::string folder, GDBusConnection* bus)
    : m_folder(std::move(folder)), m_bus(bus)
{
}

KeyringCredentialStore::~KeyringCredentialStore()
{
    secret_service_disconnect();  // libsecret's own reference to the connection
    g_object_unref(m_bus);
}

// An absent item and a failed lookup both come back as an empty string; only the failure is
// logged.
std::string KeyringCredentialStore::get(const std::string& key) const
{
    GError* error = nullptr;
    GHashTable* table = attributes(m_folder, key);
    SecretValue* value = secret_service_lookup_sync(nullptr, schema(), table, nullptr, &error);
    g_hash_table_unref(table);
    if (error) {
        logFailure("lookup", error);
        return {};
    }
    if (!value)
        return {};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    // Copied out with its length before the unref, which may free the bytes.
    std::string text(bytes, length);
    secret_value_unref(value);
    return text;
}

// Empty text removes the item, anything else stores it; an item with the same folder and key is
// replaced rather than doubled.
bool KeyringCredentialStore::put(const std::string& key, const std::string& text)
{
    GError* error = nullptr;
    GHashTable* table = attributes(m_folder, key);
    bool ok = false;
    if (text.empty()) {
        secret_service_clear_sync(nullptr, schema(), table, nullptr, &error);  // false too when there was none
        // Success is judged by the error, so clearing a key that was never stored succeeds.
        ok = error == nullptr;
    } else {
        SecretValue* value = secret_value_new(text.data(), static_cast<gssize>(text.size()), "text/plain");
        const std::string label = "Orvanta " + key;
        ok = secret_service_store_sync(nullptr, schema(), table, SECRET_COLLECTION_DEFAULT, label.c_str(), value,
                                       nullptr, &error);
        secret_value_unref(value);
    }
    g_hash_table_unref(table);
    if (!ok)
        logFailure(text.empty() ? "clear" : "store", error);
    return ok;
}

}  // namespace platform
