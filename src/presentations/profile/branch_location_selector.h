#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;

// The three branch locations as check boxes in a wrapping row; a click toggles the value in the
// chosen list (appended when added) and reports the whole list.
class BranchLocationSelector final : public QWidget {
    Q_OBJECT
public:
    BranchLocationSelector(const QStringList &initialLocations, std::function<void(const QStringList &)> onChanged,
                           QWidget *parent = nullptr);
    ~BranchLocationSelector() override;

    [[nodiscard]] QStringList selected() const { return m_selected; }
    [[nodiscard]] QList<QCheckBox *> boxes() const { return m_boxes; }

private:
    QStringList m_selected;
    QList<QCheckBox *> m_boxes;
    std::function<void(const QStringList &)> m_onChanged;
};
