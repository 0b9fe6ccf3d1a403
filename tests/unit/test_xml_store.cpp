#include "data/XmlStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <random>

namespace {

const char* kFortunes = R"(<Falnameh>
  <Falnameh1><post>first</post></Falnameh1>
  <Falnameh2><post>second</post></Falnameh2>
  <Falnameh12><post>twelfth</post></Falnameh12>
</Falnameh>)";

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

} // namespace

TEST(XmlStore, EveryFailureReadsAsEmpty) {
    QTemporaryDir dir;
    const QString good = writeFile(dir, "good.xml", "<a><b>text</b></a>");
    const QString broken = writeFile(dir, "broken.xml", "<a><b>text</a>");
    struct Case {
        const char* what;
        QString source;
        int16_t mode;
        const char* path;
        bool loads;
    };
    const Case cases[] = {
        {"missing file", dir.filePath("none.xml"), 0, "/a/b", false},
        {"not well-formed", broken, 0, "/a/b", false},
        {"unknown mode", good, 2, "/a/b", false},
        {"path matches nothing", good, 0, "/a/c", true},
        {"wrong root", good, 0, "/x/b", true},
        {"relative path", good, 0, "a/b", true},
        {"predicate is not in the language", good, 0, "/a/b[1]", true},
        {"attribute step", good, 0, "/a/@x", true},
        {"trailing slash", good, 0, "/a/b/", true},
        {"three slashes", good, 0, "/a///b", true},
        {"empty path", good, 0, "", true},
    };
    for (const Case& c : cases) {
        XmlStore store;
        EXPECT_EQ(store.OpenXmlDoc(c.source, c.mode), c.loads) << c.what;
        EXPECT_EQ(store.GetXmlText(QString::fromLatin1(c.path)), QString()) << c.what;
    }
    XmlStore never;
    EXPECT_EQ(never.GetXmlText("/a/b"), QString()) << "read before any load";
}

TEST(XmlStore, EachLoadReplacesTheDocument) {
    QTemporaryDir dir;
    const QString first = writeFile(dir, "first.xml", "<a><only>one</only></a>");
    const QString second = writeFile(dir, "second.xml", "<a><b>two</b></a>");
    XmlStore store;
    ASSERT_TRUE(store.OpenXmlDoc(first, 0));
    EXPECT_EQ(store.GetXmlText("/a/only"), "one");
    ASSERT_TRUE(store.OpenXmlDoc(second, 0));
    EXPECT_EQ(store.GetXmlText("/a/only"), "");
    EXPECT_EQ(store.GetXmlText("/a/b"), "two");
    // A failed load leaves nothing readable, and the next good load works.
    EXPECT_FALSE(store.OpenXmlDoc(dir.filePath("missing.xml"), 0));
    EXPECT_EQ(store.GetXmlText("/a/b"), "");
    EXPECT_TRUE(store.OpenXmlDoc(second, 0));
    EXPECT_EQ(store.GetXmlText("/a/b"), "two");
}

TEST(XmlStore, FileChangedOnDiskShowsItsNewContent) {
    QTemporaryDir dir;
    const QString path = writeFile(dir, "tips.xml", "<a><b>old</b></a>");
    XmlStore store;
    store.OpenXmlDoc(path, 0);
    EXPECT_EQ(store.GetXmlText("/a/b"), "old");
    writeFile(dir, "tips.xml", "<a><b>new</b></a>");
    store.OpenXmlDoc(path, 0);
    EXPECT_EQ(store.GetXmlText("/a/b"), "new");
}

TEST(XmlStore, ElementTextIsTheTextOfAllItsDescendants) {
    XmlStore store;
    ASSERT_TRUE(
        store.OpenXmlDoc("<r>\n  <rec>\n    <title>Head</title>\n    <post>Body <i>with</i> and "
                         "<![CDATA[a & b]]></post>\n  </rec>\n</r>",
                         1));
    EXPECT_EQ(store.GetXmlText("/r/rec"), "HeadBody with and a & b");
    EXPECT_EQ(store.GetXmlText("/r/rec/post"), "Body with and a & b");
    EXPECT_EQ(store.GetXmlText("//post"), "Body with and a & b");
}

TEST(XmlStore, RecordNumbersArePartOfTheElementName) {
    XmlStore store;
    ASSERT_TRUE(store.OpenXmlDoc(kFortunes, 1));
    EXPECT_EQ(store.GetXmlText("//Falnameh//Falnameh1//post"), "first");
    EXPECT_EQ(store.GetXmlText("//Falnameh//Falnameh12//post"), "twelfth");
    EXPECT_EQ(store.GetXmlText("/Falnameh/Falnameh1/post"), "first");
    EXPECT_EQ(store.GetXmlText("/Falnameh/Falnameh12/post"), "twelfth");
    EXPECT_EQ(store.GetXmlText("/Falnameh/Falnameh3/post"), "");
}

TEST(XmlStore, FirstMatchInDocumentOrderWins) {
    XmlStore store;
    // Nested records: the inner <y> comes first in the document although it
    // is found through the second <x>.
    ASSERT_TRUE(store.OpenXmlDoc(
        "<r><x><x><y>inner</y></x><y>outer</y></x><dup>1</dup><dup>2</dup></r>", 1));
    EXPECT_EQ(store.GetXmlText("//x/y"), "inner");
    EXPECT_EQ(store.GetXmlText("/r/dup"), "1");
    // Many siblings: the lookup by name still takes the first of a name.
    QString many = "<r>";
    for (int i = 1; i <= 100; ++i) {
        many += QString("<item%1><t>%1</t></item%1>").arg(i);
    }
    many += "<item7><t>again</t></item7></r>";
    ASSERT_TRUE(store.OpenXmlDoc(many, 1));
    EXPECT_EQ(store.GetXmlText("/r/item7/t"), "7");
    EXPECT_EQ(store.GetXmlText("/r/item100/t"), "100");
    EXPECT_EQ(store.GetXmlText("/r/item101/t"), "");
}

TEST(XmlStore, ReadsAFileDeclaredAsWindows1256) {
    XmlStore store;
    ASSERT_TRUE(store.OpenXmlDoc(DARVISTA_FIXTURES "/cp1256.xml", 0));
    EXPECT_EQ(store.GetXmlText("/details/details1/title"), QString::fromUtf8("سلام دنيا"));
}

TEST(XmlStore, AnUnknownDeclaredEncodingFailsToLoad) {
    QTemporaryDir dir;
    const QString path = writeFile(
        dir, "x.xml", "<?xml version=\"1.0\" encoding=\"no-such-charset\"?><a><b>x</b></a>");
    XmlStore store;
    EXPECT_FALSE(store.OpenXmlDoc(path, 0));
    EXPECT_EQ(store.GetXmlText("/a/b"), "");
}

TEST(XmlStore, RefusesADocumentNestedDeeperThanAnyDataFile) {
    // A million levels once overflowed the stack while gathering a node's
    // text; now the document is refused before anything reads it.
    const auto nested = [](int levels) {
        QByteArray xml = "<r><t>";
        xml += QByteArray("<a>").repeated(levels) + "x" + QByteArray("</a>").repeated(levels);
        return xml + "</t></r>";
    };
    QTemporaryDir dir;
    XmlStore store;
    EXPECT_FALSE(store.OpenXmlDoc(writeFile(dir, "deep.xml", nested(1000000)), 0));
    EXPECT_EQ(store.GetXmlText("/r/t"), "");
    EXPECT_EQ(store.GetXmlText("//a"), "");
    EXPECT_FALSE(store.OpenXmlDoc(QString::fromLatin1(nested(XmlStore::kMaxNesting)), 1));
    // r and t are two levels: the deepest <a> of this one is at the limit.
    ASSERT_TRUE(store.OpenXmlDoc(QString::fromLatin1(nested(XmlStore::kMaxNesting - 2)), 1));
    EXPECT_EQ(store.GetXmlText("/r/t"), "x");
    EXPECT_EQ(store.GetXmlText("/r/t/a/a/a"), "x");
}

TEST(XmlStore, ChildPathsSelectTheFirstNodeInDocumentOrder) {
    struct Case {
        const char* xml;
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {"<Rokhdad><mar/><mar><mar21><koli>B</koli></mar21></mar></Rokhdad>",
         "/Rokhdad/mar/mar21/koli", "B"},
        {"<Rokhdad><mar/><mar><mar21><koli>B</koli></mar21></mar></Rokhdad>", "//mar/mar21/koli",
         "B"},
        // A repeated name at a deeper step.
        {"<r><a><b><c/></b><b><c><d>D</d></c></b></a></r>", "/r/a/b/c/d", "D"},
        // The first <a> has a <b> without <c>: the next <a> is tried.
        {"<r><a><b/></a><x/><a><b><c>2</c></b></a><a><b><c>3</c></b></a></r>", "/r/a/b/c", "2"},
        {"<r><a><b/></a><a><b/></a></r>", "/r/a/b/c", ""},
    };
    XmlStore store;
    for (const Case& c : cases) {
        ASSERT_TRUE(store.OpenXmlDoc(QString::fromLatin1(c.xml), 1)) << c.xml;
        EXPECT_EQ(store.GetXmlText(QString::fromLatin1(c.path)), QString::fromLatin1(c.text))
            << c.xml << " " << c.path;
    }
}

// Random documents and paths over a few names, read by the store and by the
// parser's own XPath: both must give the same text for every path, through
// the plain walk and through the lookup by name that large parents get.
TEST(XmlStore, PathsAgreeWithXPathOnRandomDocuments) {
    std::mt19937 rng(20261212);
    const char* names[] = {"a", "b", "c"};
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::function<void(std::string&, int, int)> element = [&](std::string& out, int depth,
                                                              int width) {
        const char* name = names[pick(3)];
        out += std::string("<") + name + ">";
        const int children = depth == 0 ? 0 : pick(width + 1);
        if (children == 0) {
            out += std::to_string(out.size());
        }
        for (int i = 0; i < children; ++i) {
            element(out, depth - 1, width);
        }
        out += std::string("</") + name + ">";
    };
    XmlStore store;
    int found = 0;
    for (int doc = 0; doc < 60; ++doc) {
        // Some documents give the root more children than the lookup by
        // name leaves to a plain walk.
        const int width = doc % 3 == 0 ? 40 : 3;
        std::string xml = "<r>";
        for (int i = pick(width) + 1; i > 0; --i) {
            element(xml, 4, doc % 3 == 0 ? 3 : width);
        }
        xml += "</r>";
        ASSERT_TRUE(store.OpenXmlDoc(QString::fromStdString(xml), 1));
        pugi::xml_document reference;
        ASSERT_TRUE(reference.load_string(xml.c_str()));
        for (int p = 0; p < 40; ++p) {
            std::string path = "/r";
            for (int steps = pick(4) + 1; steps > 0; --steps) {
                path += std::string(pick(5) == 0 ? "//" : "/") + names[pick(3)];
            }
            // XPath's string() is the text of the first selected node in
            // document order; every leaf's text is unique, so equal texts
            // mean the same node.
            const std::string expected =
                pugi::xpath_query(("string(" + path + ")").c_str()).evaluate_string(reference);
            EXPECT_EQ(store.GetXmlText(QString::fromStdString(path)),
                      QString::fromStdString(expected))
                << xml << " " << path;
            found += expected.empty() ? 0 : 1;
        }
    }
    EXPECT_GT(found, 500) << "the random paths should mostly find something";
}

TEST(XmlStore, ReadsALegacyFileThatGrowsManyTimesInUtf8) {
    // One TSCII byte is a whole syllable: four letters, twelve bytes of
    // UTF-8.
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"TSCII\"?><a><b>";
    bytes += QByteArray(2000, '\x82') + "</b></a>";
    QTemporaryDir dir;
    XmlStore store;
    ASSERT_TRUE(store.OpenXmlDoc(writeFile(dir, "tscii.xml", bytes), 0));
    const QString syllable = QString::fromUtf16(u"\u0BB8\u0BCD\u0BB0\u0BC0");
    const QString text = store.GetXmlText("/a/b");
    EXPECT_EQ(text, syllable.repeated(2000));
}
