#pragma once

#include "presentations/search/global_search_tile.h"

class QHBoxLayout;
class QLabel;

// One product hit of the app-wide search: an optional picture, the part code over the one-line
// description (every occurrence of the query marked, cut with an ellipsis), an optional cell of
// the area's own on the trailing side; tinted in the accent colour under the pointer, and picked
// by a click.
class GlobalSearchHitTile final : public GlobalSearchTile {
    Q_OBJECT
public:
    GlobalSearchHitTile(const QString &code, const QString &description, const QString &query,
                        QWidget *parent = nullptr);

    // The picture before the texts; the tile takes ownership.
    void setLeading(QWidget *leading);
    // The area's cell after the texts; the tile takes ownership.
    void setTrailing(QWidget *trailing);

    [[nodiscard]] QLabel *codeLabel() const { return m_code; }
    [[nodiscard]] QLabel *descriptionLabel() const { return m_description; }

protected:
    void elide() override;

private:
    QString m_codeText;
    QString m_descriptionText;
    QString m_query;
    QLabel *m_code = nullptr;
    QLabel *m_description = nullptr;
    QHBoxLayout *m_row = nullptr;
    QWidget *m_leading = nullptr;
    QWidget *m_trailing = nullptr;
};
