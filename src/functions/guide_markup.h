#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The guide viewer's work on a section's markup: the search marks and the hit spans the view
// renders. Pure functions on copied text, safe to run in a worker.
class GuideMarkup final {
public:
    struct SearchResult {
        // The serialised root element (empty when the markup has none).
        QString html;
        // Every mark element of the result, the section's own included.
        int count = 0;
        bool operator==(const SearchResult &) const = default;
    };

    // How one hit is drawn, from the headings and strong text around it.
    struct HitStyle {
        qreal fontSize = baseFontSize;
        int fontWeight = 400;
        bool operator==(const HitStyle &) const = default;
    };

    // The markup the view shows: with hits, each mark element becomes one anchor named by
    // hitAnchorName(i) (its text content in the hit's size and weight on `hitBackground`); script
    // elements are left out either way.
    struct Renderable {
        QString html;
        QList<HitStyle> hits;
        QStringList hitTexts;
    };

    // A search and the markup the view shows for its result, from one parse of the section.
    struct SearchRendering {
        SearchResult result;
        Renderable shown;
        // The beginning of `shown`, about a screen of it with its elements closed (never cut
        // inside a table), to show while the whole is prepared; empty when `shown` is short.
        Renderable firstScreen;
    };

    static constexpr qreal baseFontSize = 14;

    // Wraps every case-insensitive occurrence of the trimmed query in the section's text (never
    // inside a tag, an entity, a script or a style) in a mark element, when the document test
    // passes: the folded query follows a word boundary somewhere in the folded markup. An empty
    // query gives the markup back unchanged with no hits.
    [[nodiscard]] static SearchResult searchQuery(const QString &markup, const QString &query);
    // The document test alone, on the root element's text and inner markup.
    [[nodiscard]] static bool documentMatches(const QString &rootText, const QString &rootInnerMarkup,
                                              const QString &query);

    [[nodiscard]] static Renderable renderable(const QString &markup, bool withHits, const QColor &hitBackground);
    // searchQuery and then renderable of its result with hits, from a single parse: the same
    // marks, count and rendering, without writing the marked markup out and parsing it again.
    // (Markup whose parse could change once written out, such as select lists, foreign content
    // or preformatted text, takes that longer way.)
    [[nodiscard]] static SearchRendering searchAndRender(const QString &markup, const QString &query,
                                                         const QColor &hitBackground);
    // The style of a hit below these ancestors, nearest first (lower-case tag names, up to the body).
    [[nodiscard]] static HitStyle hitStyleFor(const QStringList &ancestorsNearestFirst);
    // The anchor that names hit `index` in the rendered markup. Neighbouring hits alternate
    // between two names: the view numbers the hits in document order, and a document with an
    // own format per hit takes quadratic time to build.
    [[nodiscard]] static QString hitAnchorName(int index);
    // What every hit's anchor name begins with.
    [[nodiscard]] static QString hitAnchorPrefix();
};
