#pragma once

#include <QObject>

// Which tab of a tab bar is selected; owned by the page that shows the bar. A bar follows it
// and moves its indicator whenever the index changes.
class VDTabController final : public QObject {
    Q_OBJECT
public:
    explicit VDTabController(int length, int initialIndex = 0, QObject *parent = nullptr);
    // A controller for `length` tabs at `index` (brought inside them) in place of `old` (if any),
    // which is deleted next turn, for a page that builds its tabs again.
    [[nodiscard]] static VDTabController *replace(VDTabController *old, int length, int index, QObject *parent);

    [[nodiscard]] int length() const { return m_length; }
    [[nodiscard]] int index() const { return m_index; }
    // Out-of-range indexes are ignored.
    void setIndex(int index);

Q_SIGNALS:
    void indexChanged(int index, int previous);

private:
    int m_length;
    int m_index;
};
