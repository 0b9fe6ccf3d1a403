#include "data/XmlStore.h"

#include <QFile>

#include <pugixml.hpp>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct Step {
    bool descendant = false;
    std::string name;
};

bool isNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// Splits "/a/b//c" into steps; false for anything outside the path language.
bool parsePath(const std::string& path, std::vector<Step>& steps) {
    size_t i = 0;
    const size_t n = path.size();
    if (n == 0 || path[0] != '/') {
        return false;
    }
    while (i < n) {
        if (path[i] != '/') {
            return false;
        }
        Step step;
        ++i;
        if (i < n && path[i] == '/') {
            step.descendant = true;
            ++i;
        }
        const size_t start = i;
        while (i < n && isNameChar(path[i])) {
            ++i;
        }
        if (i == start) {
            return false;
        }
        const char first = path[start];
        if ((first >= '0' && first <= '9') || first == '-' || first == '.') {
            return false;
        }
        step.name = path.substr(start, i - start);
        steps.push_back(std::move(step));
    }
    return true;
}

// The text of every text node below a node, in document order. A loop, not
// a recursion: how deep a file nests is up to the file.
void appendText(const pugi::xml_node& top, std::string& out) {
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            out += node.value();
        }
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node == top) {
                return;
            }
        }
        if (node) {
            node = node.next_sibling();
        }
    }
}

// True when no element lies more than maxDepth elements deep (the root
// element is one deep).
bool nestsAtMost(const pugi::xml_document& doc, int maxDepth) {
    pugi::xml_node node = doc.first_child();
    int depth = 1;
    while (node) {
        if (node.type() == pugi::node_element && depth > maxDepth) {
            return false;
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node) {
            node = node.next_sibling();
        }
    }
    return true;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Surrounding white space comes from the file's indentation, not from the
// content.
QString trimmed(const char* s, size_t size) {
    size_t b = 0;
    size_t e = size;
    while (b < e && isSpace(s[b])) {
        ++b;
    }
    while (e > b && isSpace(s[e - 1])) {
        --e;
    }
    return QString::fromUtf8(s + b, static_cast<qsizetype>(e - b));
}

QString textOf(const pugi::xml_node& node) {
    // Most nodes read hold one piece of text: no copy needed.
    const pugi::xml_node first = node.first_child();
    if (first && !first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
        const char* v = first.value();
        return trimmed(v, std::strlen(v));
    }
    std::string text;
    appendText(node, text);
    return trimmed(text.data(), text.size());
}

// The names of a path of child steps, at most kMaxSteps of them.
constexpr size_t kMaxSteps = 32;
struct ChildSteps {
    std::array<std::string_view, kMaxSteps> names;
    size_t count = 0;
};

// A path of child steps only, with plain ASCII names, split without building
// any string: the common case, a record's field. False when the path is of
// another kind; the general reader decides then.
bool splitChildPath(const QString& path, char (&buffer)[256], ChildSteps& steps) {
    const qsizetype n = path.size();
    if (n < 2 || n > static_cast<qsizetype>(sizeof buffer) || path.at(0) != QLatin1Char('/')) {
        return false;
    }
    size_t used = 0;
    qsizetype i = 1;
    while (i <= n) {
        const size_t start = used;
        while (i < n && path.at(i) != QLatin1Char('/')) {
            const char16_t c = path.at(i).unicode();
            if (c >= 0x80 || !isNameChar(static_cast<char>(c))) {
                return false;
            }
            buffer[used++] = static_cast<char>(c);
            ++i;
        }
        const size_t len = used - start;
        const char first = buffer[start];
        if (len == 0 || (first >= '0' && first <= '9') || first == '-' || first == '.' ||
            steps.count == kMaxSteps) {
            return false; // "//", a trailing "/", not a name, or very long
        }
        steps.names[steps.count++] = std::string_view(buffer + start, len);
        ++i; // past the "/"
    }
    return true;
}

pugi::xml_node nextNamed(pugi::xml_node node, std::string_view name) {
    for (node = node.next_sibling(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element && name == node.name()) {
            return node;
        }
    }
    return {};
}

// The first node in document order that a path of child steps selects. The
// subtrees of siblings follow each other in the document, so trying the
// candidates of each step in order, and backing up to the next candidate of
// the step before when one leads nowhere, meets the first match first.
// firstChild(parent, name) gives the first child element of that name.
template <typename FirstChild>
pugi::xml_node firstByChildSteps(const pugi::xml_node& root, const ChildSteps& steps,
                                 FirstChild firstChild) {
    if (steps.count == 0 || steps.names[0] != root.name()) {
        return {};
    }
    std::array<pugi::xml_node, kMaxSteps> at;
    at[0] = root;
    size_t i = 0;
    while (i + 1 < steps.count) {
        pugi::xml_node next = firstChild(at[i], steps.names[i + 1]);
        while (!next) {
            if (i == 0) {
                return {};
            }
            next = nextNamed(at[i], steps.names[i]);
            if (next) {
                at[i] = next;
                next = firstChild(at[i], steps.names[i + 1]);
            } else {
                --i;
            }
        }
        at[++i] = next;
    }
    return at[i];
}

} // namespace

// Child lookups by name for parents with many children, built on first use
// for the document loaded now. A category file holds thousands of records
// under one parent; without this every title read would walk them again.
struct XmlStore::Index {
    std::unordered_map<const void*, std::unordered_map<std::string_view, pugi::xml_node>> children;

    pugi::xml_node child(const pugi::xml_node& parent, std::string_view name) {
        auto it = children.find(parent.internal_object());
        if (it == children.end()) {
            size_t count = 0;
            for (pugi::xml_node c = parent.first_child(); c && count <= kSmall;
                 c = c.next_sibling()) {
                ++count;
            }
            if (count <= kSmall) {
                for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
                    if (c.type() == pugi::node_element && name == c.name()) {
                        return c;
                    }
                }
                return {};
            }
            auto& map = children[parent.internal_object()];
            map.reserve(count * 2);
            for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
                if (c.type() == pugi::node_element) {
                    map.try_emplace(std::string_view(c.name()), c); // the first one wins
                }
            }
            it = children.find(parent.internal_object());
        }
        const auto found = it->second.find(name);
        return found == it->second.end() ? pugi::xml_node() : found->second;
    }

    static constexpr size_t kSmall = 16;
};

XmlStore::XmlStore() = default;
XmlStore::~XmlStore() = default;

namespace {

// A buffer the document takes over and parses in place.
struct OwnedBuffer {
    void* data = nullptr;
    size_t size = 0;

    explicit OwnedBuffer(size_t n)
        : data(pugi::get_memory_allocation_function()(n == 0 ? 1 : n)), size(n) {}
    ~OwnedBuffer() {
        if (data) {
            pugi::get_memory_deallocation_function()(data);
        }
    }
    OwnedBuffer(const OwnedBuffer&) = delete;
    OwnedBuffer& operator=(const OwnedBuffer&) = delete;
    void* release() {
        void* d = data;
        data = nullptr;
        return d;
    }
    QByteArray view() const {
        return QByteArray::fromRawData(static_cast<const char*>(data),
                                       static_cast<qsizetype>(size));
    }
};

} // namespace

bool XmlStore::OpenXmlDoc(const QString& source, int16_t mode) {
    doc_ = std::make_unique<pugi::xml_document>();
    index_ = std::make_unique<Index>();
    std::unique_ptr<OwnedBuffer> buffer;
    auto encoding = pugi::encoding_auto;
    if (mode == 0) {
        QFile file(source);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            return false;
        }
        // Read straight into the document's own buffer: no second copy of a
        // large file.
        buffer = std::make_unique<OwnedBuffer>(static_cast<size_t>(file.size()));
        if (!buffer->data ||
            file.read(static_cast<char*>(buffer->data), static_cast<qint64>(buffer->size)) !=
                static_cast<qint64>(buffer->size)) {
            return false;
        }
        bool converted = false;
        bool ok = true;
        const QByteArray utf8 = ToUtf8IfLegacy(buffer->view(), &converted, &ok);
        if (!ok) {
            return false;
        }
        if (converted) {
            buffer = std::make_unique<OwnedBuffer>(static_cast<size_t>(utf8.size()));
            std::memcpy(buffer->data, utf8.constData(), buffer->size);
            encoding = pugi::encoding_utf8;
        }
    } else if (mode == 1) {
        const QByteArray utf8 = source.toUtf8();
        buffer = std::make_unique<OwnedBuffer>(static_cast<size_t>(utf8.size()));
        std::memcpy(buffer->data, utf8.constData(), buffer->size);
        encoding = pugi::encoding_utf8;
    } else {
        return false;
    }
    if (!buffer->data) {
        return false;
    }
    const size_t size = buffer->size;
    const pugi::xml_parse_result result =
        doc_->load_buffer_inplace_own(buffer->release(), size, pugi::parse_default, encoding);
    if (!result || !doc_->document_element() || !nestsAtMost(*doc_, kMaxNesting)) {
        doc_ = std::make_unique<pugi::xml_document>();
        return false;
    }
    return true;
}

pugi::xml_node XmlStore::find(const QString& path) const {
    if (!doc_) {
        return {};
    }
    const pugi::xml_node root = doc_->document_element();
    if (!root) {
        return {};
    }
    const auto firstChild = [this](const pugi::xml_node& parent, std::string_view name) {
        return index_->child(parent, name);
    };
    char buffer[256];
    ChildSteps childSteps;
    if (splitChildPath(path, buffer, childSteps)) {
        const pugi::xml_node hit = firstByChildSteps(root, childSteps, firstChild);
        return hit;
    }
    std::vector<Step> steps;
    if (!parsePath(path.toStdString(), steps)) {
        return {};
    }
    bool onlyChildren = steps.size() <= kMaxSteps;
    for (const Step& s : steps) {
        onlyChildren = onlyChildren && !s.descendant;
    }
    if (onlyChildren) {
        // Names outside ASCII, or a long path: the same walk on the split
        // names.
        childSteps = {};
        for (const Step& s : steps) {
            childSteps.names[childSteps.count++] = s.name;
        }
        const pugi::xml_node hit = firstByChildSteps(root, childSteps, firstChild);
        return hit;
    }
    std::string query;
    for (const Step& s : steps) {
        query += s.descendant ? "//" : "/";
        query += s.name;
    }
    try {
        const pugi::xpath_node hit = doc_->select_node(query.c_str());
        return hit.node();
    } catch (const pugi::xpath_exception&) {
        return {};
    }
}

QString XmlStore::GetXmlText(const QString& path) const {
    const pugi::xml_node node = find(path);
    return node ? textOf(node) : QString();
}

QString XmlStore::GetXmlTextRaw(const QString& path) const {
    const pugi::xml_node node = find(path);
    if (!node) {
        return {};
    }
    std::string text;
    appendText(node, text);
    return QString::fromStdString(text);
}

bool XmlStore::HasNode(const QString& path) const {
    return static_cast<bool>(find(path));
}
