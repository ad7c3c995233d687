#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class VDDropdownWidget;
class VDSecondaryTextButton;

// A pill button that shows the chosen option (or a placeholder) and opens the kit's menu of
// options; the chosen one carries a check mark. Choosing hands the option value to onChanged.
class PartnerFormDropDownSelector final : public QWidget {
    Q_OBJECT
public:
    explicit PartnerFormDropDownSelector(QWidget *parent = nullptr);

    // The option values and, position by position, the texts shown for them.
    void setOptions(const QStringList &values, const QStringList &shown);
    void setSelected(const std::optional<QString> &value);
    void setPlaceholder(const QString &placeholder);
    void setOnChanged(std::function<void(const QString &value)> onChanged) { m_onChanged = std::move(onChanged); }
    void setSelectorEnabled(bool enabled);

    [[nodiscard]] std::optional<QString> selected() const { return m_selected; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] VDSecondaryTextButton *button() const { return m_button; }
    [[nodiscard]] VDDropdownWidget *menu() const { return m_menu; }
    // What a tap on the option's row does.
    void choose(const QString &value);

private:
    void refresh();

    VDSecondaryTextButton *m_button = nullptr;
    VDDropdownWidget *m_menu = nullptr;
    QStringList m_values;
    QStringList m_shown;
    std::optional<QString> m_selected;
    QString m_placeholder;
    std::function<void(const QString &)> m_onChanged;
};
