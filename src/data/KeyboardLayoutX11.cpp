#include "data/KeyboardLayout.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <xcb/xcb.h>
// The header names a field "explicit", a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// XKB has four groups: a keymap holds up to four layouts.
constexpr qsizetype kGroups = 4;

// The two layouts the program switches between, by their identifier and the
// XKB layout that stands for it.
struct KnownLayout {
    const char* id;
    const char* xkbLayout;
};
constexpr KnownLayout kKnownLayouts[] = {
    {"00000429", "ir"},
    {"00000409", "us"},
};

QString xkbLayoutOf(const QString& id) {
    for (const KnownLayout& known : kKnownLayouts)
        if (id == QLatin1String(known.id))
            return QString::fromLatin1(known.xkbLayout);
    return {};
}

QString idOf(const QString& xkbLayout) {
    for (const KnownLayout& known : kKnownLayouts)
        if (xkbLayout == QLatin1String(known.xkbLayout))
            return QString::fromLatin1(known.id);
    return {};
}

// A reply or error of XCB, which the caller frees.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

constexpr char kRulesNames[] = "_XKB_RULES_NAMES";

// The layouts of the keymap, one per group, as the rules that built it name
// them ("us,ir" -> us is group 0, ir group 1).
//
// Every request is checked through its own reply, so a failing one is a
// skipped step and never reaches anybody else's handler of errors: the
// connection may be the application's. Requests that do not depend on each
// other are sent together, so that a reading of the active layout is one
// round trip to the server.
class X11KeyboardBackend final : public KeyboardBackend {
public:
    X11KeyboardBackend(xcb_connection_t* connection, bool owned)
        : connection_(connection), owned_(owned),
          // Asked now and collected when first needed: by then the answer
          // has come with the application's other traffic.
          rulesNamesAtom_(xcb_intern_atom(connection, 1, sizeof kRulesNames - 1, kRulesNames)) {}
    ~X11KeyboardBackend() override {
        if (!atomCollected_)
            xcb_discard_reply(connection_, rulesNamesAtom_.sequence);
        if (owned_)
            xcb_disconnect(connection_);
    }
    X11KeyboardBackend(const X11KeyboardBackend&) = delete;
    X11KeyboardBackend& operator=(const X11KeyboardBackend&) = delete;

    std::optional<QString> activeLayoutName() override {
        const xcb_xkb_get_state_cookie_t stateCookie =
            xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD);
        const std::optional<xcb_get_property_cookie_t> rules = askRulesNames();
        const Reply<xcb_xkb_get_state_reply_t> state(
            xcb_xkb_get_state_reply(connection_, stateCookie, nullptr));
        const QStringList layouts = groupLayouts(rules);
        // A switch reads the active layout just before it loads one: the
        // load uses these layouts rather than asking for them again.
        layoutsJustRead_ = layouts;
        if (!state || state->group >= layouts.size())
            return std::nullopt;
        const QString layout = layouts.at(state->group);
        const QString id = idOf(layout);
        return id.isEmpty() ? layout : id;
    }

    bool loadAndActivate(const QString& id) override {
        const QString layout = xkbLayoutOf(id);
        if (layout.isEmpty())
            return false;
        const std::optional<QStringList> read = std::exchange(layoutsJustRead_, std::nullopt);
        const qsizetype group = (read ? *read : groupLayouts(askRulesNames())).indexOf(layout);
        if (group < 0 || group >= kGroups)
            return false;
        // Not waited for: the server handles a connection's requests in
        // order, so the next reading of the state already sees the lock. The
        // request is checked only so that an error it may cause is dropped
        // here rather than reported to the application.
        const xcb_void_cookie_t lock = xcb_xkb_latch_lock_state_checked(
            connection_, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, static_cast<uint8_t>(group), 0, 0, 0);
        xcb_discard_reply(connection_, lock.sequence);
        return true;
    }

private:
    // The request for the root window's _XKB_RULES_NAMES property, or nothing
    // when the server has no such atom (no rules were ever set).
    std::optional<xcb_get_property_cookie_t> askRulesNames() {
        if (!atomCollected_) {
            const Reply<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection_, rulesNamesAtom_, nullptr));
            atomCollected_ = true;
            // An atom names the same property for the server's lifetime.
            rulesNames_ = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        if (rulesNames_ == XCB_ATOM_NONE)
            return std::nullopt;
        // The server keeps the property on the root window of its first screen.
        const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        if (screens.rem == 0)
            return std::nullopt;
        return xcb_get_property(connection_, 0, screens.data->root, rulesNames_, XCB_ATOM_STRING, 0,
                                1024);
    }

    // The layout field of the _XKB_RULES_NAMES property: rules, model,
    // layout, variant and options, each ended by a NUL.
    QStringList groupLayouts(const std::optional<xcb_get_property_cookie_t>& request) {
        if (!request)
            return {};
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, *request, nullptr));
        if (!reply || reply->type != XCB_ATOM_STRING || reply->format != 8)
            return {};
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));

        const QList<QByteArray> fields = value.split('\0');
        if (fields.size() < 3)
            return {};
        QStringList layouts;
        for (const QByteArray& entry : fields.at(2).split(',')) {
            QString layout = QString::fromLatin1(entry).trimmed();
            // A layout may carry its variant in parentheses: "ir(pes)".
            if (const qsizetype variant = layout.indexOf(QLatin1Char('(')); variant >= 0)
                layout.truncate(variant);
            layouts.append(layout);
        }
        return layouts;
    }

    xcb_connection_t* connection_;
    bool owned_;
    xcb_intern_atom_cookie_t rulesNamesAtom_;
    bool atomCollected_ = false;
    xcb_atom_t rulesNames_ = XCB_ATOM_NONE;
    std::optional<QStringList> layoutsJustRead_;
};

// Whether the server offers the keyboard extension on that connection. The
// answer of the extension query is kept by XCB, so on a connection that has
// already asked (the application's) this costs no round trip.
bool hasKeyboardExtension(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    return extension != nullptr && extension->present;
}

} // namespace

std::unique_ptr<KeyboardBackend> makeX11KeyboardBackend(xcb_connection_t* shared) {
    // The application's connection has the extension enabled already.
    if (shared != nullptr) {
        if (xcb_connection_has_error(shared) || !hasKeyboardExtension(shared))
            return nullptr;
        return std::make_unique<X11KeyboardBackend>(shared, false);
    }

    // Without a display name the connection would fail anyway; asking nothing
    // is quicker.
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return nullptr;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) || !hasKeyboardExtension(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const Reply<xcb_xkb_use_extension_reply_t> use(xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
        nullptr));
    if (!use || !use->supported) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::make_unique<X11KeyboardBackend>(connection, true);
}
