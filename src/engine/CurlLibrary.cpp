// libcurl, loaded the first time the game reads an address or makes a request. Linked at start, it maps
// three dozen libraries (TLS, Kerberos, LDAP, SSH...) whose start-up work and resident pages every run
// paid, also the many that never go online. The curl functions the engine calls are defined here and
// forward to the library once it is loaded; a curl function not listed here does not link, so a new
// one joins the list.
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

struct Curl {
    void* library = nullptr;
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_escape) easy_escape = nullptr;
    decltype(&curl_free) free_ = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_strerror) url_strerror = nullptr;

    template <class F>
    bool Bind(F& f, const char* name) {
        f = reinterpret_cast<F>(dlsym(library, name));
        return f != nullptr;
    }
    bool Load() {
        for (const char* name : {"libcurl.so.4", "libcurl.so"})
            if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!library) return false;
        return Bind(global_init, "curl_global_init") && Bind(easy_init, "curl_easy_init") &&
               Bind(easy_setopt, "curl_easy_setopt") && Bind(easy_perform, "curl_easy_perform") &&
               Bind(easy_getinfo, "curl_easy_getinfo") && Bind(easy_cleanup, "curl_easy_cleanup") &&
               Bind(easy_strerror, "curl_easy_strerror") && Bind(easy_escape, "curl_easy_escape") &&
               Bind(free_, "curl_free") && Bind(slist_append, "curl_slist_append") &&
               Bind(slist_free_all, "curl_slist_free_all") && Bind(url, "curl_url") &&
               Bind(url_set, "curl_url_set") && Bind(url_get, "curl_url_get") &&
               Bind(url_cleanup, "curl_url_cleanup") && Bind(url_strerror, "curl_url_strerror");
    }
};

// Null when the library cannot be loaded: every request then fails and no address reads (said once).
const Curl* Library() {
    static Curl curl;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] {
        loaded = curl.Load();
        if (!loaded)
            std::fprintf(stderr,
                         "kestro: libcurl cannot be loaded (%s): no address can be read and nothing "
                         "can be downloaded\n",
                         dlerror());
    });
    return loaded ? &curl : nullptr;
}

}  // namespace

// The declarations are curl.h's, so these have C linkage.
CURLcode curl_global_init(long flags) {
    const Curl* c = Library();
    return c ? c->global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    const Curl* c = Library();
    return c ? c->easy_init() : nullptr;
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    const Curl* c = Library();
    if (!c) return CURLE_FAILED_INIT;
    // One value follows, of the type the option's number range names (as curl reads it itself).
    va_list args;
    va_start(args, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        rc = c->easy_setopt(handle, option, va_arg(args, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        rc = c->easy_setopt(handle, option, va_arg(args, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        rc = c->easy_setopt(handle, option, va_arg(args, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        rc = c->easy_setopt(handle, option, va_arg(args, curl_off_t));
    else
        rc = c->easy_setopt(handle, option, va_arg(args, void*));
    va_end(args);
    return rc;
}

CURLcode curl_easy_perform(CURL* handle) {
    const Curl* c = Library();
    return c ? c->easy_perform(handle) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    const Curl* c = Library();
    if (!c) return CURLE_FAILED_INIT;
    // Every piece of information is written through a pointer.
    va_list args;
    va_start(args, info);
    CURLcode rc = c->easy_getinfo(handle, info, va_arg(args, void*));
    va_end(args);
    return rc;
}

void curl_easy_cleanup(CURL* handle) {
    if (const Curl* c = Library()) c->easy_cleanup(handle);
}

const char* curl_easy_strerror(CURLcode code) {
    const Curl* c = Library();
    return c ? c->easy_strerror(code) : "libcurl cannot be loaded";
}

char* curl_easy_escape(CURL* handle, const char* text, int length) {
    const Curl* c = Library();
    return c ? c->easy_escape(handle, text, length) : nullptr;
}

void curl_free(void* p) {
    if (const Curl* c = Library()) c->free_(p);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    const Curl* c = Library();
    return c ? c->slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (const Curl* c = Library()) c->slist_free_all(list);
}

CURLU* curl_url() {
    const Curl* c = Library();
    return c ? c->url() : nullptr;
}

CURLUcode curl_url_set(CURLU* u, CURLUPart part, const char* content, unsigned int flags) {
    const Curl* c = Library();
    return c ? c->url_set(u, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* u, CURLUPart part, char** content, unsigned int flags) {
    const Curl* c = Library();
    return c ? c->url_get(u, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_url_cleanup(CURLU* u) {
    if (const Curl* c = Library()) c->url_cleanup(u);
}

const char* curl_url_strerror(CURLUcode code) {
    const Curl* c = Library();
    return c ? c->url_strerror(code) : "libcurl cannot be loaded";
}
