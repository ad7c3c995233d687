#pragma once

#include <QObject>

// Which tab of a tab bar is selected; owned by the page that shows the bar. A bar follows it
// and moves its indicator whenever the index changes.
class VDTabController final : public QObject {
    Q_OBJECT
public:
    explicit VDTabController(int length, int initialIndex = 0, QObject *parent = nullptr);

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
