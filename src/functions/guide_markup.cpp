#include "guide_markup.h"

#include "functions/guide_nesting_bound.h"
#include "functions/guide_parser_guard.h"
#include "functions/text_folding.h"

#include <QRegularExpression>

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// About a screen of a section's markup, with room for its pictures' attributes.
constexpr qsizetype firstScreenMarkup = 32 * 1024;

const QString markOpen = QStringLiteral("<mark style=\"font-size: inherit; font-weight: inherit; color: inherit;\">");
const QString markClose = QStringLiteral("</mark>");

const GumboVector *childList(const GumboNode *node);

// The parser's own release goes down the tree one call per level. A deep tree is made flat
// first: every node becomes a child of the document and no element keeps children, so the
// release takes one level whatever the depth of the markup.
void flattenDeepTree(GumboOutput *output)
{
    constexpr int shallowEnough = 256;
    GumboNode *document = output->document;
    std::vector<void *> all;
    std::vector<std::pair<GumboNode *, int>> stack{{document, 0}};
    int deepest = 0;
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        const GumboVector *list = childList(node);
        for (unsigned i = 0; list && i < list->length; ++i) {
            all.push_back(list->data[i]);
            stack.emplace_back(static_cast<GumboNode *>(list->data[i]), depth + 1);
        }
    }
    if (deepest <= shallowEnough)
        return;
    const GumboOptions &options = kGumboDefaultOptions;
    auto *flat = static_cast<void **>(options.allocator(options.userdata, all.size() * sizeof(void *)));
    if (!flat)
        return;
    std::copy(all.begin(), all.end(), flat);
    for (void *item : all) {
        auto *node = static_cast<GumboNode *>(item);
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
            node->v.element.children.length = 0; // its list itself is still released with it
    }
    GumboVector &children = document->v.document.children;
    options.deallocator(options.userdata, children.data);
    children.data = flat;
    children.length = unsigned(all.size());
    children.capacity = unsigned(all.size());
}

struct GumboOutputDeleter {
    void operator()(GumboOutput *output) const
    {
        flattenDeepTree(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

// The parse errors kept: each keeps a copy of the open elements, so an unbounded list of them
// costs the square of a deep section's size.
constexpr int maxParseErrors = 16;

// A parsed section together with the bytes it was parsed from. The parser's output points into
// its input (an element's original tag text, attribute positions), so the document owns those
// bytes and keeps them until its tree is gone: `bytes` is declared first and released last.
// Markup the parser gives up on is shown as its text alone.
class ParsedDocument final {
public:
    explicit ParsedDocument(QByteArray bytes) : m_bytes(std::move(bytes))
    {
        m_output.reset(GuideParserGuard::parse(m_bytes, maxParseErrors));
        if (m_output)
            return;
        m_bytes = textAlone(m_bytes);
        m_output.reset(GuideParserGuard::parse(m_bytes, maxParseErrors));
    }
    ParsedDocument(const ParsedDocument &) = delete;
    ParsedDocument &operator=(const ParsedDocument &) = delete;
    ParsedDocument(ParsedDocument &&) = delete;
    ParsedDocument &operator=(ParsedDocument &&) = delete;

    // The root element; none when even the text could not be parsed.
    [[nodiscard]] const GumboNode *root() const { return m_output ? m_output->root : nullptr; }

private:
    // The markup's text with every tag left out, escaped, as one paragraph.
    static QByteArray textAlone(const QByteArray &markup)
    {
        QString text = QString::fromUtf8(markup);
        static const QRegularExpression tags(QStringLiteral("<[^>]*>?"));
        text.remove(tags);
        return "<p>" + text.toHtmlEscaped().toUtf8() + "</p>";
    }

    QByteArray m_bytes;
    std::unique_ptr<GumboOutput, GumboOutputDeleter> m_output;
};

// The bytes parsed are the document's own copy (returned in place, never moved).
ParsedDocument parse(const QString &markup)
{
    return ParsedDocument(GuideNestingBound::bounded(markup.toUtf8()));
}

// An element's name as the markup spells it, in lower case. An unknown element has only its
// original tag text ("<o:p class=x>"), which points into the bytes the document keeps; its name
// runs from after "<" (or "</") to the first blank, "/" or ">". An element the parser made up has
// no text and becomes a span.
QString tagName(const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromLatin1(gumbo_normalized_tagname(element.tag));
    const GumboStringPiece &piece = element.original_tag;
    const char *text = piece.data;
    const size_t length = text ? piece.length : 0;
    size_t from = length > 0 && text[0] == '<' ? 1 : 0;
    from += from < length && text[from] == '/' ? 1 : 0;
    size_t to = from;
    while (to < length && !std::strchr(" \t\n\f\r/>", text[to]))
        ++to;
    if (to == from)
        return QStringLiteral("span");
    return QString::fromUtf8(text + from, qsizetype(to - from)).toLower();
}

bool isVoid(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
    case GUMBO_TAG_KEYGEN: return true;
    default: return false;
    }
}

// Elements whose text is written as it stands (never escaped, never searched).
bool isRawText(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_NOSCRIPT: return true;
    default: return false;
    }
}

// Text the search leaves alone: raw text, and text nobody sees.
bool isUnsearched(GumboTag tag)
{
    return isRawText(tag) || tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_TEXTAREA;
}

QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case 0xA0: out += QLatin1String("&nbsp;"); break;
        default: out += c;
        }
    }
    return out;
}

QString escapeAttribute(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

// The children of a document, an element or a template; none for other nodes.
const GumboVector *childList(const GumboNode *node)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT: return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: return &node->v.element.children;
    default: return nullptr;
    }
}

const GumboNode *childAt(const GumboVector &list, unsigned i)
{
    return static_cast<const GumboNode *>(list.data[i]);
}

// Visits the node and its descendants in document order with a stack of its own, so any depth
// of markup takes the same room on the call stack.
template<class Visit>
void walkTree(const GumboNode *node, Visit &&visit)
{
    std::vector<std::pair<const GumboNode *, unsigned>> stack;
    visit(node);
    if (childList(node))
        stack.emplace_back(node, 0);
    while (!stack.empty()) {
        auto &[parent, next] = stack.back();
        const GumboVector &list = *childList(parent);
        if (next >= list.length) {
            stack.pop_back();
            continue;
        }
        const GumboNode *child = childAt(list, next++);
        visit(child);
        if (childList(child))
            stack.emplace_back(child, 0);
    }
}

QString textContent(const GumboNode *node)
{
    QString out;
    walkTree(node, [&out](const GumboNode *n) {
        if (n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE || n->type == GUMBO_NODE_CDATA)
            out += QString::fromUtf8(n->v.text.text);
    });
    return out;
}

int countMarks(const GumboNode *node)
{
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
        return 0;
    int count = 0;
    walkTree(node, [&count](const GumboNode *n) {
        if ((n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE) && n->v.element.tag == GUMBO_TAG_MARK)
            ++count;
    });
    return count;
}

QString numberText(qreal value)
{
    return QString::number(value, 'g', 6);
}

// Whether the tree, written out and parsed again, gives the same tree with the search's marks in
// it: not so for marks inside select lists (the parser drops them) or foreign content, for the
// first line break of preformatted text (dropped by each parse), for templates, framesets,
// noscript and plaintext, and for a link inside a link (the second parse closes the first).
bool reparsesAlike(const GumboNode *root)
{
    std::vector<std::pair<const GumboNode *, int>> stack{{root, 0}};
    while (!stack.empty()) {
        const auto [node, links] = stack.back();
        stack.pop_back();
        if (node->type == GUMBO_NODE_TEMPLATE || node->type == GUMBO_NODE_CDATA)
            return false;
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboElement &e = node->v.element;
        if (e.tag_namespace != GUMBO_NAMESPACE_HTML)
            return false;
        switch (e.tag) {
        case GUMBO_TAG_SELECT:
        case GUMBO_TAG_OPTION:
        case GUMBO_TAG_OPTGROUP:
        case GUMBO_TAG_PRE:
        case GUMBO_TAG_LISTING:
        case GUMBO_TAG_TEXTAREA:
        case GUMBO_TAG_PLAINTEXT:
        case GUMBO_TAG_NOSCRIPT:
        case GUMBO_TAG_FRAMESET:
        case GUMBO_TAG_FRAME:
        case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_SVG:
        case GUMBO_TAG_MATH: return false;
        default: break;
        }
        const int inLinks = links + (e.tag == GUMBO_TAG_A ? 1 : 0);
        if (inLinks > 1)
            return false;
        for (unsigned i = 0; i < e.children.length; ++i)
            stack.emplace_back(static_cast<const GumboNode *>(e.children.data[i]), inLinks);
    }
    return true;
}

// Writes a parsed tree back as markup; in search mode it wraps the query's occurrences in
// searched text, in render mode it turns marks (and, given a query, the query's occurrences)
// into hit spans and leaves scripts out.
class Writer final {
public:
    enum class Mode { plain, search, render };

    Writer(Mode mode, QString query = {}, QColor hitBackground = {})
        : m_mode(mode), m_query(std::move(query)), m_hitBackground(std::move(hitBackground))
    {
    }

    void node(const GumboNode *n, bool searchable) { write(n, searchable, false); }
    void children(const GumboNode *n, bool searchable) { write(n, searchable, true); }

    QString out;
    int added = 0;
    QList<GuideMarkup::HitStyle> hits;
    QStringList hitTexts;

private:
    // One open element (or the document) whose children are being written.
    struct Frame {
        const GumboNode *node = nullptr;
        unsigned next = 0;
        bool searchable = false;
        bool element = false;
        bool raw = false;
        QString name;
    };

    // Writes the node (or only its children) with a stack of its own: any depth of markup takes
    // the same room on the call stack.
    void write(const GumboNode *start, bool searchable, bool childrenOnly)
    {
        std::vector<Frame> stack;
        if (childrenOnly)
            stack.push_back(Frame{start, 0, searchable, false, false, {}});
        else
            enter(start, searchable, stack);
        while (!stack.empty()) {
            Frame &top = stack.back();
            const GumboVector &list = *childList(top.node);
            // Cut short: past the limit and outside any table, the open elements are closed.
            if (m_limit >= 0 && out.size() >= m_limit && m_openTables == 0)
                top.next = list.length;
            if (top.next < list.length) {
                const GumboNode *child = childAt(list, top.next++);
                enter(child, top.searchable, stack);
                continue;
            }
            if (top.element) {
                m_rawDepth -= top.raw ? 1 : 0;
                m_openTables -= top.node->v.element.tag == GUMBO_TAG_TABLE ? 1 : 0;
                m_ancestors.removeFirst();
                out += QLatin1String("</") + top.name + QLatin1Char('>');
            }
            stack.pop_back();
        }
    }

    void enter(const GumboNode *n, bool searchable, std::vector<Frame> &stack)
    {
        switch (n->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE: text(QString::fromUtf8(n->v.text.text), searchable); break;
        case GUMBO_NODE_CDATA:
            out += QLatin1String("<![CDATA[") + QString::fromUtf8(n->v.text.text) + QLatin1String("]]>");
            break;
        case GUMBO_NODE_COMMENT:
            if (m_mode != Mode::render)
                out += QLatin1String("<!--") + QString::fromUtf8(n->v.text.text) + QLatin1String("-->");
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: element(n, searchable, stack); break;
        case GUMBO_NODE_DOCUMENT: stack.push_back(Frame{n, 0, searchable, false, false, {}}); break;
        }
    }

    // Writes the element's start tag and, unless it is void, opens it on the stack.
    void element(const GumboNode *n, bool searchable, std::vector<Frame> &stack)
    {
        const GumboElement &e = n->v.element;
        if (m_mode == Mode::render && e.tag == GUMBO_TAG_SCRIPT)
            return;
        const QString name = tagName(e);
        if (m_mode == Mode::render && m_withHits && e.tag == GUMBO_TAG_MARK) {
            hit(n);
            return;
        }
        out += QLatin1Char('<') + name;
        for (unsigned i = 0; i < e.attributes.length; ++i) {
            const auto *attribute = static_cast<const GumboAttribute *>(e.attributes.data[i]);
            out += QLatin1Char(' ') + QString::fromUtf8(attribute->name) + QLatin1String("=\"")
                   + escapeAttribute(QString::fromUtf8(attribute->value)) + QLatin1Char('"');
        }
        out += QLatin1Char('>');
        if (isVoid(e.tag))
            return;
        const bool raw = isRawText(e.tag);
        m_ancestors.prepend(name);
        m_rawDepth += raw ? 1 : 0;
        m_openTables += e.tag == GUMBO_TAG_TABLE ? 1 : 0;
        stack.push_back(Frame{n, 0, searchable && !isUnsearched(e.tag), true, raw, name});
    }

    void text(const QString &value, bool searchable)
    {
        if (m_rawDepth > 0) {
            out += value;
            return;
        }
        if (m_mode == Mode::plain || !searchable || m_query.isEmpty()) {
            out += escapeText(value);
            return;
        }
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = value.indexOf(m_query, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            out += escapeText(value.mid(from, at - from));
            const QString found = value.mid(at, m_query.size());
            // Rendering a search's result straight from the section: each occurrence is the hit
            // its mark element would have become.
            if (m_mode == Mode::render)
                hitSpan(found);
            else
                out += markOpen + escapeText(found) + markClose;
            ++added;
            from = at + m_query.size();
        }
        out += escapeText(value.mid(from));
    }

    void hit(const GumboNode *mark) { hitSpan(textContent(mark)); }

    void hitSpan(const QString &content)
    {
        const QStringList upToBody = [this] {
            QStringList list;
            for (const QString &tag : m_ancestors) {
                if (tag == QLatin1String("body"))
                    break;
                list << tag;
            }
            return list;
        }();
        const GuideMarkup::HitStyle style = GuideMarkup::hitStyleFor(upToBody);
        out += QStringLiteral("<a name=\"%1\" style=\"background-color: %2; font-size: %3px; font-weight: %4;\">")
                   .arg(GuideMarkup::hitAnchorName(int(hits.size())), m_hitBackground.name(),
                        numberText(style.fontSize), QString::number(style.fontWeight))
               + escapeText(content) + QLatin1String("</a>");
        hits << style;
        hitTexts << content;
    }

public:
    bool m_withHits = false;
    // Output length after which the writing stops (none when negative).
    qsizetype m_limit = -1;

private:
    Mode m_mode;
    QString m_query;
    QColor m_hitBackground;
    QStringList m_ancestors;
    int m_rawDepth = 0;
    int m_openTables = 0;
};

} // namespace

bool GuideMarkup::documentMatches(const QString &rootText, const QString &rootInnerMarkup, const QString &query)
{
    if (rootText.isEmpty())
        return false;
    const QString markup = TextFolding::searchCopyInRuns(rootInnerMarkup).trimmed();
    const QString needle = TextFolding::searchCopy(query).trimmed();
    if (needle.isEmpty())
        return false;
    static const QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    const QRegularExpression pattern(QStringLiteral("\\b") + QRegularExpression::escape(needle), options);
    return pattern.match(markup).hasMatch();
}

GuideMarkup::SearchResult GuideMarkup::searchQuery(const QString &markup, const QString &query)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return {markup, 0};
    const ParsedDocument document = parse(markup);
    const GumboNode *root = document.root();
    if (!root)
        return {};
    Writer inner(Writer::Mode::plain);
    inner.children(root, true);
    const bool passes = documentMatches(textContent(root), inner.out, trimmed);

    Writer writer(passes ? Writer::Mode::search : Writer::Mode::plain, trimmed);
    writer.node(root, true);
    return {writer.out, countMarks(root) + writer.added};
}

GuideMarkup::Renderable GuideMarkup::renderable(const QString &markup, bool withHits, const QColor &hitBackground)
{
    const ParsedDocument document = parse(markup);
    if (!document.root())
        return {};
    Writer writer(Writer::Mode::render, {}, hitBackground);
    writer.m_withHits = withHits;
    writer.node(document.root(), false);
    return {writer.out, writer.hits, writer.hitTexts};
}

GuideMarkup::SearchRendering GuideMarkup::searchAndRender(const QString &markup, const QString &query,
                                                          const QColor &hitBackground)
{
    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return {{markup, 0}, renderable(markup, true, hitBackground), {}};
    const ParsedDocument document = parse(markup);
    const GumboNode *root = document.root();
    if (!root)
        return {{}, renderable(QString(), true, hitBackground), {}};
    Writer inner(Writer::Mode::plain);
    inner.children(root, true);
    const bool passes = documentMatches(textContent(root), inner.out, trimmed);

    Writer writer(passes ? Writer::Mode::search : Writer::Mode::plain, trimmed);
    writer.node(root, true);
    SearchResult result{writer.out, countMarks(root) + writer.added};
    if (!reparsesAlike(root)) {
        Renderable shown = renderable(result.html, true, hitBackground);
        return {std::move(result), std::move(shown), {}};
    }
    Writer render(Writer::Mode::render, passes ? trimmed : QString(), hitBackground);
    render.m_withHits = true;
    render.node(root, true);
    Renderable firstScreen;
    if (render.out.size() > firstScreenMarkup) {
        Writer beginning(Writer::Mode::render, passes ? trimmed : QString(), hitBackground);
        beginning.m_withHits = true;
        beginning.m_limit = firstScreenMarkup;
        beginning.node(root, true);
        firstScreen = {beginning.out, beginning.hits, beginning.hitTexts};
    }
    return {std::move(result), {render.out, render.hits, render.hitTexts}, std::move(firstScreen)};
}

GuideMarkup::HitStyle GuideMarkup::hitStyleFor(const QStringList &ancestorsNearestFirst)
{
    std::optional<qreal> size;
    std::optional<int> weight;
    for (const QString &tag : ancestorsNearestFirst) {
        if (tag == QLatin1String("strong")) {
            if (!weight)
                weight = 700;
            continue;
        }
        if (tag == QLatin1String("h5")) {
            if (!size)
                size = 13.28;
            if (!weight)
                weight = 400;
            continue;
        }
        static const QList<std::pair<QString, qreal>> headings = {{QStringLiteral("h1"), 32},
                                                                  {QStringLiteral("h2"), 20},
                                                                  {QStringLiteral("h3"), 19.12},
                                                                  {QStringLiteral("h4"), 16},
                                                                  {QStringLiteral("h6"), 10.72}};
        for (const auto &[heading, headingSize] : headings) {
            if (tag == heading) {
                if (!size)
                    size = headingSize;
                if (!weight)
                    weight = 700;
            }
        }
    }
    return {size.value_or(baseFontSize), weight.value_or(400)};
}

QString GuideMarkup::hitAnchorName(int index)
{
    return index % 2 == 0 ? QStringLiteral("vtx-hit-a") : QStringLiteral("vtx-hit-b");
}

QString GuideMarkup::hitAnchorPrefix()
{
    return QStringLiteral("vtx-hit-");
}
