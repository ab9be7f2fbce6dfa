// The markup of the HTML boxes: what runs (text, style bits, colour, indent,
// link) a text becomes, its quirks that pages rely on, its limits, the head
// pass's title and BODY attributes, and the mail address splitter.
#include <gtest/gtest.h>

#include <string>

#include "comm/HTMLDocument.h"
#include "support/WideText.h"

namespace {

using tw::test::Narrow;
using tw::test::Wide;

// The runs with text, one "text|style|colour|indent|link" each, line feeds
// shown as '/'; empty runs are left out (the markup emits one at most
// tags).
std::string Runs(const HTMLDocument& doc) {
    std::string out;
    for (const HTMLRun& run : doc.runs) {
        if (run.Length() == 0) continue;
        std::string text = Narrow(run.Text());
        for (char& c : text)
            if (c == '\n') c = '/';
        char tail[64];
        snprintf(tail, sizeof tail, "|%x|%d|%d|%d", run.style, run.colour, run.indent, run.link);
        if (!out.empty()) out += " ";
        out += "[" + text + tail + "]";
    }
    return out;
}

struct MarkupCase {
    const char* why;
    const char* text;
    M_DWORD flags;
    const char* runs;
};

TEST(HTMLDocumentTest, MarkupBecomesRuns) {
    const MarkupCase cases[] = {
        {"a B tag and plain text after it", "Hello <B>bold</B> plain", 0,
         "[Hello |0|-1|0|-1] [bold|10|-1|0|-1] [ plain|0|-1|0|-1]"},
        {"BR gives a line feed", "a<BR>b", 0, "[a|0|-1|0|-1] [/b|0|-1|0|-1]"},
        {"BRX is a line break too", "a<BRX>b", 0, "[a|0|-1|0|-1] [/b|0|-1|0|-1]"},
        {"a closing P ends its run with a line feed", "<P>para</P>after", 0,
         "[/para/|0|-1|0|-1] [after|0|-1|0|-1]"},
        {"a stray closing tag ends the top level", "one</X>two", 0, "[one|0|-1|0|-1]"},
        {"inside a context a foreign closing tag is skipped", "<B>x</I>y</B>z", 0,
         "[x|10|-1|0|-1] [y|10|-1|0|-1] [z|0|-1|0|-1]"},
        {"a tag between double quotes is shown with its quotes", "say \"<B>hi</B>\" now", 0,
         "[say \"<B>hi</B>\" now|0|-1|0|-1]"},
        {"after an odd number of quotes no tag is parsed", "a\"b<B>c</B>", 0,
         "[a\"b<B>c</B>|0|-1|0|-1]"},
        {"a title without BODY shows as a run, then the closing tag ends it",
         "<TITLE>Hi</TITLE>rest", 0, "[Hi|0|-1|0|-1]"},
        {"after a top-level BASEFONT stray closing tags are skipped",
         "<BASEFONT SIZE=5>big</X>more", 0, "[big|4|-1|0|-1] [more|4|-1|0|-1]"},
        {"BASEFONT SIZE=SMALL and a colour name", "<BASEFONT SIZE=SMALL COLOR=red>s", 0,
         "[s|2|31744|0|-1]"},
        {"BASEFONT inside a context is skipped", "<B><BASEFONT SIZE=7>x</B>", 0, "[x|10|-1|0|-1]"},
        {"FONT matches nothing and is skipped", "<FONT color=red>x</FONT>y", 0, "[x|0|-1|0|-1]"},
        {"BIG is large, not bold", "<BIG>x</BIG>", 0, "[x|4|-1|0|-1]"},
        {"SMALL and BIG exclude each other", "<SMALL><BIG>x</BIG></SMALL>", 0, "[x|4|-1|0|-1]"},
        {"EM and STRONG exclude each other", "<EM><STRONG>x</STRONG></EM>", 0, "[x|80|-1|0|-1]"},
        {"one heading bit at a time", "<H2><H3>x</H3></H2><H1>y</H1>", 0,
         "[x|400|-1|0|-1] [y|100|-1|0|-1]"},
        {"CENTER starts its block with a line feed", "<CENTER>c</CENTER>", 0, "[/c/|8000|-1|0|-1]"},
        {"DIV ALIGN=RIGHT, then ALIGN=LEFT inside clears it",
         "<DIV ALIGN=RIGHT>r<DIV ALIGN=LEFT>l</DIV></DIV>", 0,
         "[/r|4000|-1|0|-1] [/l/|0|-1|0|-1] [/|4000|-1|0|-1]"},
        {"P ALIGN=CENTER", "<P ALIGN=\"center\">c</P>", 0, "[/c/|8000|-1|0|-1]"},
        {"a block quote is green and indented", "<BQ>q<BQ>qq</BQ></BQ>", 0,
         "[/q|0|480|20|-1] [/qq/|0|480|40|-1] [/|0|480|20|-1]"},
        {"prefix names: BODY is bold, IMG italic, UL underline",
         "<BODY>b</BODY><IMG>i</IMG><UL>u</UL>", HTMLBOX_NO_LINKS,
         "[b|10|-1|0|-1] [i|8|-1|0|-1] [u|20|-1|0|-1]"},
        {"a link with an href", "<A HREF=\"page\">go</A> on", 0,
         "[go|10000|-1|0|0] [ on|0|-1|0|-1]"},
        {"an anchor has no link bit", "<A NAME=\"top\">t</A>", 0, "[t|0|-1|0|0]"},
        {"ADDRESS opens a link", "<ADDRESS>x</ADDRESS>", 0, "[x|0|-1|0|0]"},
        {"no links: A is skipped", "<A HREF=\"x\">y</A>z", HTMLBOX_NO_LINKS, "[y|0|-1|0|-1]"},
        {"plain text is one run", "<B>x</B>", HTMLBOX_PLAIN, "[<B>x</B>|0|-1|0|-1]"},
        {"every run bold", "a<I>b</I>", HTMLBOX_ALL_BOLD, "[a|10|-1|0|-1] [b|18|-1|0|-1]"},
        {"every run italic unless bold", "a", HTMLBOX_ALL_ITALIC, "[a|8|-1|0|-1]"},
        {"a backslash keeps a bracket ordinary and stays", "a\\<B>b", 0, "[a\\<B>b|0|-1|0|-1]"},
        {"a final backslash stops at the end", "abc\\", 0, "[abc\\|0|-1|0|-1]"},
        {"text ending inside a tag ends the parse", "ab<B", 0, "[ab|0|-1|0|-1]"},
        {"text ending right after '<'", "ab<", 0, "[ab|0|-1|0|-1]"},
        {"an unclosed tag inside a context", "<B>x<I", 0, "[x|10|-1|0|-1]"},
        {"an unclosed context keeps its last run", "<B>x", 0, "[x|10|-1|0|-1]"},
    };
    // A new document is built for every case, so nothing from one case carries into the next; a
    // failure message names the case's reason and its markup.
    for (const MarkupCase& c : cases) {
        const HTMLDocument doc(c.text, c.flags);
        EXPECT_EQ(Runs(doc), c.runs) << c.why << ": " << c.text;
    }
}

TEST(HTMLDocumentTest, HeadPassTakesTitleColoursAndMargins) {
    const HTMLDocument doc(
        "<HTML><TITLE>Welcome home</TITLE><BODY TEXT=\"#1F0000\" BGCOLOR=blue LINK=navy "
        "VLINK=5 TOPMARGIN=7 LEFTMARGIN=\"3\" RIGHTMARGIN=x BOTTOMMARGIN=-2>x</BODY>ignored",
        0);
    EXPECT_EQ(Narrow(doc.title), "Welcome home");
    // The hex form here and the colour name red in the BASEFONT case both give 31744.
    EXPECT_EQ(doc.textColour, 31744);
    // Named colours map to their own values (blue is 0x001F, navy is 0x000F), while a bare number
    // such as VLINK=5 is kept as written.
    EXPECT_EQ(doc.backgroundColour, 0x001F);
    EXPECT_EQ(doc.linkColour, 0x000F);
    EXPECT_EQ(doc.visitedColour, 5);
    EXPECT_EQ(doc.marginTop, 7);
    EXPECT_EQ(doc.marginLeft, 3);
    // A margin stays armed until a number follows or the next name arms
    // another; a minus sign is passed over like any other character.
    EXPECT_EQ(doc.marginRight, 0);
    EXPECT_EQ(doc.marginBottom, 2);
    // Text after the closing BODY tag makes no run, so only the body's x is shown.
    EXPECT_EQ(Runs(doc), "[x|0|-1|0|-1]");

    // With HTMLBOX_NO_LINKS and no BODY tag, the title and colours checked below are not the ones
    // the markup gives; T from the TITLE tag is not what the title holds.
    const HTMLDocument plain("<TITLE>T</TITLE>", HTMLBOX_NO_LINKS);
    EXPECT_EQ(Narrow(plain.title), "TARROWMERE");
    EXPECT_EQ(plain.textColour, 1);
    EXPECT_EQ(plain.linkColour, 31);
    EXPECT_EQ(plain.visitedColour, 31744);

    // The title is cut to 255 characters, so 400 t's come back as 255.
    std::string longTitle = "<TITLE>" + std::string(400, 't') + "</TITLE>";
    EXPECT_EQ(Narrow(HTMLDocument(longTitle.c_str(), 0).title), std::string(255, 't'));
}

TEST(HTMLDocumentTest, LinksKeepNameHrefAndInternal) {
    // A backslash inside a quoted value keeps the following quote as text, so the first href reads
    // mail"box. INT marks that link as internal.
    const HTMLDocument doc(
        "<A INT HREF=\"mail\\\"box\">m</A><A NAME=\"here\" HREF=\"#there\">h</A><A>e</A>", 0);
    // ASSERT stops the test here if fewer than three links were made, before links[0] to links[2]
    // are read.
    ASSERT_EQ(doc.LinkCount(), 3);
    EXPECT_EQ(Narrow(doc.links[0].Href()), "mail\"box");
    EXPECT_EQ(doc.links[0].internal, 1);
    EXPECT_EQ(Narrow(doc.links[1].Name()), "here");
    EXPECT_EQ(Narrow(doc.links[1].Href()), "#there");
    EXPECT_EQ(doc.links[1].internal, 0);
    // An A tag with no attributes still makes a link, whose href is empty.
    EXPECT_EQ(doc.links[2].Href()[0], 0);
    // A document that has not been laid out keeps -1 as each link's top.
    EXPECT_EQ(doc.links[0].top, -1);
    // A link inside a link is skipped: its text stays in the outer one.
    const HTMLDocument nested("<A HREF=\"a\">x<A HREF=\"b\">y</A>z", 0);
    EXPECT_EQ(nested.LinkCount(), 1);
    EXPECT_EQ(Runs(nested), "[x|10000|-1|0|0] [y|10000|-1|0|0] [z|0|-1|0|-1]");
    // A value that runs into the end of the text ends the parse.
    const HTMLDocument open("<A HREF=\"abc", 0);
    EXPECT_EQ(open.LinkCount(), 0);
    // Like the title, an href is cut to 255 characters.
    const std::string longHref = "<A HREF=\"" + std::string(300, 'h') + "\">x</A>";
    EXPECT_EQ(Narrow(HTMLDocument(longHref.c_str(), 0).links[0].Href()), std::string(255, 'h'));
}

TEST(HTMLDocumentTest, RunsLinksAndNestingAreCapped) {
    std::string many;
    // Each a<BR> pair adds runs, so 100 pairs past the bound still leave exactly HTML_MAX_RUNS
    // runs.
    for (int i = 0; i < HTML_MAX_RUNS + 100; ++i) many += "a<BR>";
    EXPECT_EQ(HTMLDocument(many.c_str(), 0).RunCount(), HTML_MAX_RUNS);

    // The links are wrapped in B so that the text of the link past the bound can be told apart: it
    // shows as bold with no link bit.
    std::string links = "<B>";
    for (int i = 0; i < HTML_MAX_LINKS + 1; ++i) links += "<A HREF=\"h\">l</A>";
    const HTMLDocument linked((links + "</B>").c_str(), 0);
    EXPECT_EQ(linked.LinkCount(), HTML_MAX_LINKS);
    // The A tag past the bound is skipped: its text is plain bold.
    auto lastWithText = [](const HTMLDocument& doc) {
        // The lambda walks back from the last run to the last one that has text, and returns a
        // default HTMLRun if none has any.
        for (auto run = doc.runs.rbegin(); run != doc.runs.rend(); ++run)
            if (run->Length() > 0) return *run;
        return HTMLRun{};
    };
    EXPECT_EQ(lastWithText(linked).style, HTML_BOLD);
    EXPECT_EQ(lastWithText(linked).link, -1);

    // Deeper than the cap the tags are skipped.
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<I>";
    const HTMLDocument nested((deep + "x").c_str(), 0);
    EXPECT_EQ(Narrow(lastWithText(nested).Text()), "x");
    EXPECT_EQ(lastWithText(nested).style, HTML_ITALIC);
    // A hostile depth costs no stack: only the run limit stops it.
    for (int i = 0; i < 100; ++i) deep += deep.substr(0, 3000);
    // Each of the 100 rounds appends 1000 more <I> tags (3000 characters), so the text ends with
    // 101000 tags and about 303000 characters and no text at all. The run count still stops at the
    // cap.
    EXPECT_EQ(HTMLDocument(deep.c_str(), 0).RunCount(), HTML_MAX_RUNS);
}

TEST(HTMLDocumentTest, AMarkupHeavyPageOf300000CharactersKeepsEveryRun) {
    const char* const blocks[] = {
        "<H2>The harbour</H2><BR>",
        "Ships come in at <B>dawn</B> and leave at <I>dusk</I>; the <U>tolls</U> are paid. ",
        "<CENTER>A fair wind brings the traders from the north isles.</CENTER>",
        "<BQ>Keep your lantern lit on the pier after dark.</BQ>",
        "See <A HREF=\"#top\">the top</A> or <A INT HREF=\"/news\">older news</A>. ",
        "<P>Fishermen mend their nets along the wall while gulls circle the market.</P>",
    };
    // The page opens with a named anchor, which is why the link count below starts at 1.
    std::string page = "<A NAME=\"top\"></A>";
    int headings = 0, links = 1;
    // The six blocks repeat in order until the page reaches 300000 characters. Block 0 adds one
    // heading and block 4 adds two links, so the counters follow whatever number of blocks the
    // loop ends with.
    for (int i = 0; page.size() < 300000; ++i) {
        page += blocks[i % 6];
        headings += i % 6 == 0 ? 1 : 0;
        links += i % 6 == 4 ? 2 : 0;
    }
    page += "<P>The end.</P>";
    const HTMLDocument doc(page.c_str(), 0);
    int shownHeadings = 0;
    std::string lastText;
    for (const HTMLRun& run : doc.runs) {
        const std::string text = Narrow(run.Text());
        // A heading's run holds exactly its own text, with no line feeds, so each H2 is counted
        // once.
        if (text == "The harbour") ++shownHeadings;
        if (!text.empty()) lastText = text;
    }
    EXPECT_EQ(shownHeadings, headings);
    EXPECT_EQ(doc.LinkCount(), links);
    // The closing P wraps its text in line feeds, as in the para case above, and no runs at the
    // end are dropped.
    EXPECT_EQ(lastText, "\nThe end.\n");
}

TEST(HTMLDocumentTest, MailAddressSplitsIntoItsParts) {
    // Each case gives a raw header line and the address, display name and comment expected from
    // it.
    struct {
        const char* line;
        const char* address;
        const char* name;
        const char* comment;
    } cases[] = {
        {"\"Ann Reed\" <ann@isle.example> (guild)", "ann@isle.example", "Ann Reed", "guild"},
        {"ann@isle.example", "", "", ""},
        {"<ann@isle\n> \"late\"", "ann@isle", "", ""},
        {"(open comment", "", "", "open comment"},
        {"\r<after a return>", "", "", ""},
    };
    // The cases show several edge behaviours. A bare address outside angle brackets fills no part.
    // A line feed ends the bracketed address, and the quoted name after it is not read. An
    // unclosed comment is still taken up to the end of the line. A leading carriage return stops
    // the parse.
    for (const auto& c : cases) {
        // Every output buffer holds HTML_TEXT_LIMIT words.
        M_WORD address[HTML_TEXT_LIMIT], name[HTML_TEXT_LIMIT], comment[HTML_TEXT_LIMIT];
        ParseMailAddress(Wide(c.line), address, name, comment);
        EXPECT_EQ(Narrow(address), c.address) << c.line;
        EXPECT_EQ(Narrow(name), c.name) << c.line;
        EXPECT_EQ(Narrow(comment), c.comment) << c.line;
    }
    M_WORD out[HTML_TEXT_LIMIT];
    // Name and comment outputs may be null when only the address is wanted, and an address of 300
    // a's is cut to 255.
    ParseMailAddress(Wide(("<" + std::string(300, 'a') + ">").c_str()), out, nullptr, nullptr);
    EXPECT_EQ(Narrow(out), std::string(255, 'a'));

    // The limit counts the terminator, so a buffer of 4 takes at most 3 characters: abcdef comes
    // back as abc.
    M_WORD small[4];
    ExtractDelimited(small, Wide("x[abcdef]"), '[', 4);
    EXPECT_EQ(Narrow(small), "abc");
    // An opening brace pairs with a closing brace, which is not copied into the result.
    ExtractDelimited(small, Wide("{a}"), '{', 4);
    EXPECT_EQ(Narrow(small), "a");
    // A delimiter with no mirror pair closes at its next occurrence, so *ab*c gives ab.
    ExtractDelimited(small, Wide("*ab*c"), '*', 4);
    EXPECT_EQ(Narrow(small), "ab");
}

}  // namespace
