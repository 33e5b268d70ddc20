/*
 * Wraps each libcurl handle type in a unique_ptr whose deleter calls the matching libcurl cleanup
 * function, so an early return still frees the handle.
 */
#pragma once
// Owners of libcurl objects, so every path out of a request frees them.
#include <QByteArray>
#include <curl/curl.h>
#include <memory>

struct LiberaEasy {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaMulti {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct LiberaMime {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using EasyCurl = std::unique_ptr<CURL, LiberaEasy>;
using MultiCurl = std::unique_ptr<CURLM, LiberaMulti>;
using MimeCurl = std::unique_ptr<curl_mime, LiberaMime>;
using ListaCurl = std::unique_ptr<curl_slist, LiberaLista>;

// curl_slist_append returns the new head, or null leaving the old list untouched. The old head is
// released before reset because the new list still links to it, and reset would otherwise free it.
inline void Acrescenta(ListaCurl& lista, const QByteArray& linha) {
    if (curl_slist* nova = curl_slist_append(lista.get(), linha.constData())) {
        (void)lista.release();
        lista.reset(nova);
    }
}
