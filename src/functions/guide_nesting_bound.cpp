#include "guide_nesting_bound.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace GuideNestingRules {

// What the parser's rules say of an element, by its lower-case name.
enum Trait : unsigned {
    isVoid = 1u << 0,
    isRawText = 1u << 1,
    isFormatting = 1u << 2,
    isSpecial = 1u << 3,
    isScopeBoundary = 1u << 4, // ends the default scope (and every wider one)
    closesParagraph = 1u << 5, // its start tag closes an open paragraph
    endsInScope = 1u << 6,     // its end tag closes it when it is in scope
    closesCell = 1u << 7,      // its start tag closes an open table cell
    opensNoLevel = 1u << 8,    // never on the stack as an element of its own here
    isMarker = 1u << 9,        // sets a marker for the formatting elements inside it
    leavesForeign = 1u << 10,  // its start tag ends foreign content
    isHeading = 1u << 11,
};

const QHash<QByteArray, unsigned> &traits()
{
    static const QHash<QByteArray, unsigned> table = [] {
        QHash<QByteArray, unsigned> t;
        const auto add = [&t](std::initializer_list<const char *> names, unsigned trait) {
            for (const char *name : names)
                t[QByteArray(name)] |= trait;
        };
        add({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img", "input", "keygen",
             "link", "meta", "param", "source", "track", "wbr"},
            isVoid);
        add({"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes", "plaintext"}, isRawText);
        add({"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"},
            isFormatting);
        add({"address",    "applet",   "area",   "article", "aside",     "base",     "basefont", "bgsound",
             "blockquote", "body",     "br",     "button",  "caption",   "center",   "col",      "colgroup",
             "dd",         "details",  "dir",    "div",     "dl",        "dt",       "embed",    "fieldset",
             "figcaption", "figure",   "footer", "form",    "frame",     "frameset", "h1",       "h2",
             "h3",         "h4",       "h5",     "h6",      "head",      "header",   "hgroup",   "hr",
             "html",       "iframe",   "img",    "input",   "keygen",    "li",       "link",     "listing",
             "main",       "marquee",  "menu",   "meta",    "nav",       "noembed",  "noframes", "noscript",
             "object",     "ol",       "p",      "param",   "plaintext", "pre",      "script",   "search",
             "section",    "select",   "source", "style",   "summary",   "table",    "tbody",    "td",
             "template",   "textarea", "tfoot",  "th",      "thead",     "title",    "tr",       "track",
             "ul",         "wbr",      "xmp"},
            isSpecial);
        add({"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"}, isScopeBoundary);
        add({"address", "article", "aside",    "blockquote", "center", "details", "dialog",  "dir",
             "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "header",  "hgroup",
             "main",    "menu",    "nav",      "ol",         "p",      "search",  "section", "summary",
             "ul",      "h1",      "h2",       "h3",         "h4",     "h5",      "h6",      "pre",
             "listing", "form",    "li",       "dd",         "dt",     "hr",      "xmp",     "plaintext"},
            closesParagraph);
        add({"address", "article", "aside",    "blockquote", "button", "center",  "details", "dialog",  "dir",
             "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "header",  "hgroup",  "listing",
             "main",    "menu",    "nav",      "ol",         "pre",    "search",  "section", "summary", "ul",
             "applet",  "marquee", "object",   "dd",         "dt",     "template"},
            endsInScope);
        add({"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead", "tr"}, closesCell);
        add({"html", "head", "body", "tbody", "thead", "tfoot", "tr", "colgroup"}, opensNoLevel);
        add({"applet", "marquee", "object", "template", "td", "th", "caption"}, isMarker);
        add({"b",     "big",   "blockquote", "body",   "br",   "center", "code",  "dd", "div",  "dl",   "dt",
             "em",    "embed", "h1",         "h2",     "h3",   "h4",     "h5",    "h6", "head", "hr",   "i",
             "img",   "li",    "listing",    "menu",   "meta", "nobr",   "ol",    "p",  "pre",  "ruby", "s",
             "small", "span",  "strong",     "strike", "sub",  "sup",    "table", "tt", "u",    "ul",   "var"},
            leavesForeign);
        add({"h1", "h2", "h3", "h4", "h5", "h6"}, isHeading);
        return t;
    }();
    return table;
}

unsigned traitsOf(const QByteArray &name)
{
    return traits().value(name);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// One tag as the parser's tokenizer reads it.
struct Tag {
    bool end = false;
    bool selfClosing = false;
    // Whether the input ends inside the tag (the tokenizer then drops it).
    bool cut = false;
    QByteArray name;
    // The tag's bytes after its name, which tell identical formatting elements apart.
    QByteArray attributes;
    // A font start tag with a colour, face or size: it ends foreign content as other tags do.
    bool fontWithLooks = false;
    // The encoding attribute's value in lower case.
    QByteArray encoding;
    qsizetype from = 0;
    qsizetype to = 0;
};

// Reads the tag that starts at `from` ("<" followed by a letter, or "</" and a letter), with
// the tokenizer's states for the tag name, attribute names and quoted or bare values.
Tag readTag(const QByteArray &bytes, qsizetype from)
{
    const char *text = bytes.constData();
    const qsizetype size = bytes.size();
    Tag tag;
    tag.from = from;
    qsizetype i = from + 1;
    if (text[i] == '/') {
        tag.end = true;
        ++i;
    }
    const qsizetype nameFrom = i;
    while (i < size && !isBlank(text[i]) && text[i] != '/' && text[i] != '>')
        ++i;
    tag.name = bytes.mid(nameFrom, i - nameFrom).toLower();
    const qsizetype attributesFrom = i;
    for (;;) {
        while (i < size && (isBlank(text[i]) || text[i] == '/')) {
            if (text[i] == '/' && i + 1 < size && text[i + 1] == '>')
                tag.selfClosing = true;
            ++i;
        }
        if (i >= size) {
            tag.cut = true;
            return tag;
        }
        if (text[i] == '>')
            break;
        tag.selfClosing = false;
        // An attribute's name: its first character may be anything, even "=" or a quote.
        const qsizetype attributeFrom = i++;
        while (i < size && !isBlank(text[i]) && text[i] != '/' && text[i] != '>' && text[i] != '=')
            ++i;
        const QByteArray attribute = bytes.mid(attributeFrom, i - attributeFrom).toLower();
        while (i < size && isBlank(text[i]))
            ++i;
        if (i >= size || text[i] != '=')
            continue;
        ++i;
        while (i < size && isBlank(text[i]))
            ++i;
        qsizetype valueFrom = i;
        qsizetype valueTo = i;
        if (i < size && (text[i] == '"' || text[i] == '\'')) {
            const char quote = text[i];
            valueFrom = i + 1;
            const qsizetype close = bytes.indexOf(quote, valueFrom);
            if (close < 0) {
                tag.cut = true;
                return tag;
            }
            valueTo = close;
            i = close + 1;
        } else {
            while (i < size && !isBlank(text[i]) && text[i] != '>')
                ++i;
            valueTo = i;
        }
        if (attribute == "color" || attribute == "face" || attribute == "size")
            tag.fontWithLooks = true;
        if (attribute == "encoding")
            tag.encoding = bytes.mid(valueFrom, valueTo - valueFrom).toLower();
    }
    tag.attributes = bytes.mid(attributesFrom, i - attributesFrom).trimmed();
    tag.to = i + 1;
    return tag;
}

// The parser's stack of open elements and its list of formatting elements, as far as they
// decide how many elements are open; `bounded` of the header is its one user.
class Scanner final {
public:
    explicit Scanner(const QByteArray &bytes) : m_bytes(bytes) {}

    QByteArray run();

private:
    // What a level on the stack is, for the lookups below.
    enum Role : int {
        special,
        scopeBoundary,
        buttonBoundary,
        listItemBoundary,
        tableBoundary,
        listItemStop, // special, but for address, div and p
        marker,
        cell,
        tableRole,
        htmlContext, // an HTML element, or a foreign one whose content is HTML
        selectList,
        roleCount
    };

    struct Level {
        QByteArray name;
        quint64 seq = 0;
        std::array<bool, roleCount> roles{};
        bool foreign = false;
        bool ghost = false;
        bool closed = false;
        int weight = 1;
        int entry = -1;
        int markerAtPush = -1;
    };

    // A formatting element the parser remembers: on the stack, or closed by another element's
    // end and opened again by the next text ("dormant").
    struct Entry {
        QByteArray name;
        int marker = -1;
        int level = -1;
        quint64 dormantSince = 0;
        bool removed = false;
    };

    void startTag(const Tag &tag);
    // Frameset tags, and start and end tags while a select list is open; true when handled.
    bool framesetTag(const Tag &tag);
    bool selectListStartTag(const Tag &tag);
    bool selectListEndTag(const Tag &tag);
    // The select list open in HTML content, if any, and whether a table holds it.
    [[nodiscard]] int openSelectList() const;
    [[nodiscard]] bool inTable(int list) const;

    void endTag(const Tag &tag);
    void endTagInHtml(const Tag &tag);
    void anyOtherEndTag(const QByteArray &name);
    void formattingEndTag(const QByteArray &name);
    void push(const Tag &tag, bool foreign, bool integration);
    void popFrom(int position);
    void drop(qsizetype from, qsizetype to) { m_dropped.emplace_back(from, to); }
    void skipRawText(const QByteArray &name, qsizetype &i);

    [[nodiscard]] int nearest(Role role) const { return m_roles[role].empty() ? -1 : m_roles[role].back(); }
    [[nodiscard]] int nearestNamed(const QByteArray &name) const;
    [[nodiscard]] int nearestRealNamed(const QByteArray &name) const;
    [[nodiscard]] int currentLevel() const { return m_real.empty() ? -1 : m_real.back(); }
    [[nodiscard]] bool inForeignContent() const;
    [[nodiscard]] int currentMarker() const { return nearest(marker); }
    // The document's html and body, and the levels open.
    [[nodiscard]] int estimate() const { return 2 + m_weight + m_dormant; }
    // The last level is kept for marks, so that a search's result, which puts a mark around each
    // hit, parses again with every mark in it.
    [[nodiscard]] bool fits(const QByteArray &name, int weight) const
    {
        return estimate() + weight <= GuideNestingBound::maxDepth - (name == "mark" ? 0 : 1);
    }
    [[nodiscard]] bool rawTextFollows(const QByteArray &name) const;
    void ghost(const Tag &tag);
    // The nearest element of this name with no element of the boundary role above it.
    [[nodiscard]] int inScope(const QByteArray &name, Role boundary) const;
    void closeCell();
    void closeParagraph();
    int lastEntryNamed(const QByteArray &name);
    void removeEntry(int index);
    void clearEntriesFrom(int markerPosition);
    void addEntry(Level &level, const Tag &tag);

    const QByteArray &m_bytes;
    std::vector<Level> m_stack;
    std::vector<int> m_real;
    std::array<std::vector<int>, roleCount> m_roles;
    // Where the levels of each name are, nearest last: every level, and the levels kept.
    QHash<QByteArray, std::vector<int>> m_byName;
    QHash<QByteArray, std::vector<int>> m_keptByName;
    std::vector<Entry> m_entries;
    // The entries in the list's order, the cleared ones taken off its end.
    std::vector<int> m_listed;
    QHash<QByteArray, std::vector<int>> m_entriesByName;
    QHash<QByteArray, std::vector<int>> m_entriesByKey;
    std::vector<std::pair<qsizetype, qsizetype>> m_dropped;
    quint64 m_seq = 0;
    int m_weight = 0;
    int m_dormant = 0;
};

int Scanner::nearestNamed(const QByteArray &name) const
{
    const auto found = m_byName.constFind(name);
    return found == m_byName.cend() || found->empty() ? -1 : found->back();
}

int Scanner::nearestRealNamed(const QByteArray &name) const
{
    const auto found = m_keptByName.constFind(name);
    return found == m_keptByName.cend() || found->empty() ? -1 : found->back();
}

bool Scanner::inForeignContent() const
{
    const int current = currentLevel();
    return current >= 0 && m_stack[size_t(current)].foreign && !m_stack[size_t(current)].roles[htmlContext];
}

int Scanner::inScope(const QByteArray &name, Role boundary) const
{
    const int position = nearestRealNamed(name);
    return position >= 0 && nearest(boundary) <= position ? position : -1;
}

void Scanner::closeCell()
{
    const int open = nearest(cell);
    if (open >= 0 && open > nearest(tableRole))
        popFrom(open);
}

void Scanner::closeParagraph()
{
    const int paragraph = inScope(QByteArrayLiteral("p"), buttonBoundary);
    if (paragraph >= 0)
        popFrom(paragraph);
}

int Scanner::lastEntryNamed(const QByteArray &name)
{
    const auto found = m_entriesByName.find(name);
    if (found == m_entriesByName.end())
        return -1;
    while (!found->empty() && m_entries[size_t(found->back())].removed)
        found->pop_back();
    return found->empty() ? -1 : found->back();
}

void Scanner::removeEntry(int index)
{
    Entry &entry = m_entries[size_t(index)];
    if (entry.removed)
        return;
    entry.removed = true;
    if (entry.level < 0)
        --m_dormant;
    else
        m_stack[size_t(entry.level)].entry = -1;
}

void Scanner::clearEntriesFrom(int markerPosition)
{
    while (!m_listed.empty()) {
        const int index = m_listed.back();
        const Entry &entry = m_entries[size_t(index)];
        if (!entry.removed && entry.marker < markerPosition)
            break;
        removeEntry(index);
        m_listed.pop_back();
    }
}

// A new formatting element; of three remembered alike since the last marker, the earliest is
// forgotten, as the parser does.
void Scanner::addEntry(Level &level, const Tag &tag)
{
    const int context = currentMarker();
    std::vector<int> &alike = m_entriesByKey[tag.name + ' ' + tag.attributes + '\0' + QByteArray::number(context)];
    alike.erase(std::remove_if(alike.begin(), alike.end(),
                               [this, context](int index) {
                                   const Entry &entry = m_entries[size_t(index)];
                                   return entry.removed || entry.marker != context;
                               }),
                alike.end());
    if (alike.size() >= 3) {
        removeEntry(alike.front());
        alike.erase(alike.begin());
    }
    const int index = int(m_entries.size());
    m_entries.push_back(Entry{tag.name, context, int(m_stack.size()) - 1, 0, false});
    alike.push_back(index);
    m_listed.push_back(index);
    m_entriesByName[tag.name].push_back(index);
    level.entry = index;
}

// A start tag left out: kept on the stack only to find the end tag that goes with it.
void Scanner::ghost(const Tag &tag)
{
    Level level;
    level.name = tag.name;
    level.ghost = true;
    m_byName[tag.name].push_back(int(m_stack.size()));
    m_stack.push_back(std::move(level));
    drop(tag.from, tag.to);
}

void Scanner::push(const Tag &tag, bool foreign, bool integration)
{
    const unsigned traits = foreign ? 0u : traitsOf(tag.name);
    Level level;
    level.name = tag.name;
    level.seq = ++m_seq;
    level.foreign = foreign;
    level.weight = tag.name == "table" && !foreign ? 3 : 1;
    const int position = int(m_stack.size());
    m_byName[tag.name].push_back(position);
    m_keptByName[tag.name].push_back(position);
    const bool html = !foreign;
    level.roles[special] = (traits & isSpecial) || integration;
    level.roles[scopeBoundary] = (traits & isScopeBoundary) || integration;
    level.roles[buttonBoundary] = level.roles[scopeBoundary] || (html && tag.name == "button");
    level.roles[listItemBoundary] = level.roles[scopeBoundary] || (html && (tag.name == "ol" || tag.name == "ul"));
    level.roles[tableBoundary] = html && (tag.name == "html" || tag.name == "table" || tag.name == "template");
    level.roles[listItemStop] =
        level.roles[special] && !(html && (tag.name == "address" || tag.name == "div" || tag.name == "p"));
    level.roles[marker] = traits & isMarker;
    level.roles[cell] = html && (tag.name == "td" || tag.name == "th");
    level.roles[tableRole] = html && tag.name == "table";
    level.roles[htmlContext] = html || integration;
    level.roles[selectList] = html && tag.name == "select";
    level.markerAtPush = currentMarker();
    for (int role = 0; role < roleCount; ++role) {
        if (level.roles[size_t(role)])
            m_roles[size_t(role)].push_back(position);
    }
    m_real.push_back(position);
    m_weight += level.weight;
    m_stack.push_back(std::move(level));
    if (traits & isFormatting)
        addEntry(m_stack.back(), tag);
}

// Pops every level from `position` up. A formatting element closed by another element's end is
// remembered unless the marker it was opened under closes with it.
void Scanner::popFrom(int position)
{
    while (int(m_stack.size()) > position) {
        const int top = int(m_stack.size()) - 1;
        Level &level = m_stack.back();
        if (!level.closed) {
            std::vector<int> &named = m_byName[level.name];
            if (!named.empty() && named.back() == top)
                named.pop_back();
        }
        if (!level.ghost) {
            std::vector<int> &kept = m_keptByName[level.name];
            if (!kept.empty() && kept.back() == top)
                kept.pop_back();
            for (int role = 0; role < roleCount; ++role) {
                std::vector<int> &positions = m_roles[size_t(role)];
                if (!positions.empty() && positions.back() == top)
                    positions.pop_back();
            }
            m_real.pop_back();
            m_weight -= level.weight;
            if (level.roles[marker])
                clearEntriesFrom(top);
            if (level.entry >= 0) {
                Entry &entry = m_entries[size_t(level.entry)];
                if (entry.marker >= position) {
                    removeEntry(level.entry);
                } else {
                    entry.level = -1;
                    entry.dormantSince = ++m_seq;
                    ++m_dormant;
                }
            }
        }
        m_stack.pop_back();
    }
}

void Scanner::skipRawText(const QByteArray &name, qsizetype &i)
{
    const char *text = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    if (name == "plaintext") {
        i = size;
        return;
    }
    qsizetype end = m_bytes.indexOf("</", i);
    while (end >= 0) {
        const qsizetype after = end + 2 + name.size();
        if (after <= size && qstrnicmp(text + end + 2, name.constData(), size_t(name.size())) == 0
            && (after == size || isBlank(text[after]) || text[after] == '/' || text[after] == '>'))
            break;
        end = m_bytes.indexOf("</", end + 2);
    }
    i = end < 0 ? size : end;
}

// Framesets are left out, start and end: a section has no frames to show, and a frameset the
// parser takes would make it ignore everything else.
bool Scanner::framesetTag(const Tag &tag)
{
    if (tag.name != "frameset")
        return false;
    drop(tag.from, tag.to);
    return true;
}

bool isTablePart(const QByteArray &name)
{
    return name == "caption" || name == "table" || name == "tbody" || name == "tfoot" || name == "thead" || name == "tr"
           || name == "td" || name == "th";
}

int Scanner::openSelectList() const
{
    return inForeignContent() ? -1 : nearest(selectList);
}

bool Scanner::inTable(int list) const
{
    const int table = nearest(tableRole);
    return table >= 0 && table < list;
}

// In a select list the parser takes options and groups; another select, an input or a text area
// ends the list, and so do a table's parts when the list is in a table; it ignores the rest.
bool Scanner::selectListStartTag(const Tag &tag)
{
    const int list = openSelectList();
    const QByteArray &name = tag.name;
    if (list < 0 || name == "option" || name == "optgroup" || name == "script" || name == "template")
        return false;
    if (name == "select") {
        popFrom(list);
        return true;
    }
    if (name == "input" || name == "keygen" || name == "textarea" || (isTablePart(name) && inTable(list))) {
        popFrom(list);
        return false;
    }
    return true;
}

bool Scanner::selectListEndTag(const Tag &tag)
{
    const int list = openSelectList();
    const QByteArray &name = tag.name;
    if (list < 0 || name == "option" || name == "optgroup" || name == "template")
        return false;
    if (name == "select") {
        popFrom(list);
        return true;
    }
    if (isTablePart(name) && inTable(list) && inScope(name, tableBoundary) >= 0) {
        popFrom(list);
        return false;
    }
    return true;
}

void Scanner::startTag(const Tag &tag)
{
    const QByteArray &name = tag.name;
    if (framesetTag(tag) || selectListStartTag(tag))
        return;
    bool foreign = inForeignContent();
    const bool leaves = (traitsOf(name) & leavesForeign) || (name == "font" && tag.fontWithLooks);
    if (foreign && !leaves) {
        if (tag.selfClosing)
            return;
        const bool inMath = nearestRealNamed("math") > nearestRealNamed("svg");
        const bool integration =
            inMath ? (name == "mi" || name == "mo" || name == "mn" || name == "ms" || name == "mtext"
                      || (name == "annotation-xml"
                          && (tag.encoding == "text/html" || tag.encoding == "application/xhtml+xml")))
                   : (name == "foreignobject" || name == "desc" || name == "title");
        if (!fits(name, 1))
            ghost(tag);
        else
            push(tag, true, integration);
        return;
    }
    const unsigned traits = traitsOf(name);
    const bool root = name == "svg" || name == "math";
    // Table parts outside a table are ignored by the parser.
    const bool tablePart = (traits & closesCell) && nearest(tableRole) < 0;
    const bool opensLevel = root ? !tag.selfClosing : !(traits & (isVoid | isRawText | opensNoLevel)) && !tablePart;
    // A start tag left out has none of its effects either (closing a paragraph, leaving
    // foreign content): decided before any of them.
    if (opensLevel && !fits(name, name == "table" ? 3 : 1)) {
        ghost(tag);
        return;
    }
    if (foreign)
        popFrom(nearest(htmlContext) + 1);
    if (root) {
        if (opensLevel)
            push(tag, true, false);
        return;
    }
    if (tablePart)
        return;
    if (traits & closesCell)
        closeCell();
    if (traits & closesParagraph)
        closeParagraph();
    if (!opensLevel)
        return; // a raw text element's text is skipped by the caller
    if (traits & isHeading) {
        const int current = currentLevel();
        if (current >= 0 && (traitsOf(m_stack[size_t(current)].name) & isHeading) && !m_stack[size_t(current)].foreign)
            popFrom(current);
    }
    if (name == "li" || name == "dd" || name == "dt") {
        const int item =
            name == "li" ? nearestRealNamed(name) : std::max(nearestRealNamed("dd"), nearestRealNamed("dt"));
        if (item >= 0 && nearest(listItemStop) <= item)
            popFrom(item);
    }
    if (name == "option" || name == "optgroup") {
        const int current = currentLevel();
        if (current >= 0 && m_stack[size_t(current)].name == "option")
            popFrom(current);
    }
    if (name == "optgroup") {
        const int current = currentLevel();
        if (current >= 0 && m_stack[size_t(current)].name == "optgroup")
            popFrom(current);
    }
    push(tag, false, false);
}

bool Scanner::rawTextFollows(const QByteArray &name) const
{
    if (!(traitsOf(name) & isRawText))
        return false;
    // In a select list or a frameset the parser ignores most of them, and reads on as markup.
    if (nearest(selectList) >= 0 && name != "script" && name != "textarea")
        return false;
    return true;
}

void Scanner::endTag(const Tag &tag)
{
    const QByteArray &name = tag.name;
    if (name == "br")
        return;
    // The end of an element left out goes with it.
    const int named = nearestNamed(name);
    if (named >= 0 && m_stack[size_t(named)].ghost) {
        drop(tag.from, tag.to);
        Level &ghost = m_stack[size_t(named)];
        ghost.closed = true;
        m_byName[name].pop_back();
        if (named == int(m_stack.size()) - 1)
            popFrom(named);
        return;
    }
    if (framesetTag(tag) || selectListEndTag(tag))
        return;
    if (inForeignContent()) {
        // Foreign content closes the nearest element of the name among its own levels.
        const int html = nearest(htmlContext);
        if (named > html) {
            popFrom(named);
            return;
        }
        if (name == "p")
            popFrom(html + 1);
    }
    endTagInHtml(tag);
}

void Scanner::endTagInHtml(const Tag &tag)
{
    const QByteArray &name = tag.name;
    const unsigned traits = traitsOf(name);
    if (traits & isFormatting) {
        formattingEndTag(name);
        return;
    }
    int closes = -1;
    if (name == "p")
        closes = inScope(name, buttonBoundary);
    else if (name == "li")
        closes = inScope(name, listItemBoundary);
    else if (traits & (endsInScope | isHeading))
        closes = inScope(name, scopeBoundary);
    else if (name == "table" || name == "caption")
        closes = inScope(name, tableBoundary);
    else if (name == "td" || name == "th") {
        const int open = inScope(name, tableBoundary);
        closes = open > nearest(tableRole) ? open : -1;
    } else if (name == "tr") {
        const int open = nearest(cell);
        closes = open > nearest(tableRole) ? open : -1;
    } else if (name == "option" || name == "optgroup") {
        const int current = currentLevel();
        if (name == "optgroup" && current > 0 && m_stack[size_t(current)].name == "option" && m_real.size() > 1
            && m_stack[size_t(m_real[m_real.size() - 2])].name == "optgroup")
            closes = m_real[m_real.size() - 2];
        else if (current >= 0 && m_stack[size_t(current)].name == name)
            closes = current;
    } else if (traits & (opensNoLevel | closesCell) || name == "form") {
        return;
    } else {
        anyOtherEndTag(name);
        return;
    }
    if (closes >= 0)
        popFrom(closes);
}

void Scanner::anyOtherEndTag(const QByteArray &name)
{
    const int position = nearestRealNamed(name);
    if (position < 0 || m_stack[size_t(position)].foreign || nearest(special) > position)
        return;
    popFrom(position);
}

// The formatting end tag's own rule: the element closes with what it holds when nothing special
// was opened inside it; otherwise the parser moves it and keeps as many elements open as before.
void Scanner::formattingEndTag(const QByteArray &name)
{
    const int current = currentLevel();
    if (current >= 0 && m_stack[size_t(current)].name == name && m_stack[size_t(current)].entry < 0) {
        popFrom(current);
        return;
    }
    const int index = lastEntryNamed(name);
    if (index < 0 || m_entries[size_t(index)].marker != currentMarker()) {
        anyOtherEndTag(name);
        return;
    }
    const Entry &entry = m_entries[size_t(index)];
    if (entry.level < 0) {
        // Forgotten, unless the parser may have opened it again under an element still open.
        const int opened = nearest(special);
        if (opened < 0 || m_stack[size_t(opened)].seq < entry.dormantSince)
            removeEntry(index);
        return;
    }
    const int position = entry.level;
    if (nearest(scopeBoundary) > position || nearest(special) > position)
        return;
    removeEntry(index);
    popFrom(position);
}

QByteArray Scanner::run()
{
    const char *text = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    qsizetype i = 0;
    const auto skipPast = [&](const char *end) {
        const qsizetype at = m_bytes.indexOf(end, i);
        i = at < 0 ? size : at + qsizetype(qstrlen(end));
    };
    while (i < size) {
        if (text[i] != '<') {
            const qsizetype next = m_bytes.indexOf('<', i);
            i = next < 0 ? size : next;
            continue;
        }
        if (m_bytes.mid(i, 4) == "<!--") {
            // "<!-->" and "<!--->" are whole comments; others end at "-->" or "--!>".
            i += 4;
            if (i < size && text[i] == '>') {
                ++i;
                continue;
            }
            if (i + 1 < size && text[i] == '-' && text[i + 1] == '>') {
                i += 2;
                continue;
            }
            const qsizetype dashes = m_bytes.indexOf("-->", i);
            const qsizetype bang = m_bytes.indexOf("--!>", i);
            if (dashes < 0 && bang < 0)
                i = size;
            else if (bang < 0 || (dashes >= 0 && dashes < bang))
                i = dashes + 3;
            else
                i = bang + 4;
            continue;
        }
        if (inForeignContent() && m_bytes.mid(i, 9) == "<![CDATA[") {
            i += 9;
            skipPast("]]>");
            continue;
        }
        const bool closing = i + 1 < size && text[i + 1] == '/';
        const qsizetype nameAt = i + (closing ? 2 : 1);
        if (nameAt >= size || !isAsciiLetter(text[nameAt])) {
            ++i;
            if (closing && nameAt < size && text[nameAt] == '>')
                i = nameAt + 1;
            else if (closing || (i < size && (text[i] == '!' || text[i] == '?')))
                skipPast(">");
            continue;
        }
        const Tag tag = readTag(m_bytes, i);
        if (tag.cut)
            break;
        i = tag.to;
        if (tag.end) {
            endTag(tag);
            continue;
        }
        const bool foreign = inForeignContent();
        startTag(tag);
        if (!foreign && !inForeignContent() && rawTextFollows(tag.name))
            skipRawText(tag.name, i);
    }
    if (m_dropped.empty())
        return m_bytes;
    std::sort(m_dropped.begin(), m_dropped.end());
    QByteArray kept;
    kept.reserve(size);
    qsizetype at = 0;
    for (const auto &[dropFrom, dropTo] : m_dropped) {
        kept.append(text + at, dropFrom - at);
        at = dropTo;
    }
    kept.append(text + at, size - at);
    return kept;
}

} // namespace GuideNestingRules

QByteArray GuideNestingBound::bounded(const QByteArray &utf8)
{
    return GuideNestingRules::Scanner(utf8).run();
}
