#pragma once

#include <QColor>
#include <QIcon>
#include <QKeyCombination>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
struct VDDropDownTileDataEntity;

// Builds a component for a menu row (custom rows, suffixes, icon components); the menu
// creates a fresh one each time it is opened.
using VDWidgetFactory = std::function<QWidget *(QWidget *parent)>;

// One entry of the kit's pop-up menu: the base kind (drawn as nothing), a separator, a custom
// component or a selectable row.
class VDDropDownTileEntity {
public:
    enum class Kind { Base, Separator, CustomWidget, Data };

    VDDropDownTileEntity() = default;
    VDDropDownTileEntity(const VDDropDownTileDataEntity &data); // NOLINT: a row is an entry

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const VDDropDownTileDataEntity *data() const { return m_data.get(); }
    [[nodiscard]] const VDWidgetFactory &widgetFactory() const { return m_factory; }

protected:
    Kind m_kind = Kind::Base;
    std::shared_ptr<const VDDropDownTileDataEntity> m_data;
    VDWidgetFactory m_factory;
};

// A divider between rows.
class VDDropDownSeparatorEntity final : public VDDropDownTileEntity {
public:
    VDDropDownSeparatorEntity() { m_kind = Kind::Separator; }
};

// A component shown unchanged in place of a row (a heading, a small form, a legend); it is no
// stop of the arrow-key traversal.
class VDDropDownCustomWidgetEntity final : public VDDropDownTileEntity {
public:
    explicit VDDropDownCustomWidgetEntity(VDWidgetFactory factory)
    {
        m_kind = Kind::CustomWidget;
        m_factory = std::move(factory);
    }
};

using VDDropDownEntries = QList<VDDropDownTileEntity>;
using VDDropDownTap = std::function<void(const QVariant &value)>;

// One selectable row. Invalid colours mean "none" (the row's defaults apply).
struct VDDropDownTileDataEntity {
    QIcon icon;
    QString iconGlyph;          // a glyph of the app's icon font
    VDWidgetFactory iconWidget; // a component as the icon
    std::optional<QString> tooltip;
    std::optional<qreal> iconSize;
    std::optional<QString> title;
    std::optional<QString> richTitle; // rich text, used when title is none
    QColor hoverColor;
    QColor splashColor;
    QColor foregroundColor;
    QColor iconColor;
    QColor disableColor;
    QVariant value;
    VDDropDownTap onTap; // none: the row is disabled
    std::function<void(bool hovered)> onHover;
    QList<VDWidgetFactory> suffix;
    std::optional<QKeyCombination> shortcut;
    VDDropDownEntries items; // a sub-menu

    [[nodiscard]] bool hasIcon() const { return !icon.isNull() || !iconGlyph.isEmpty() || iconWidget; }
    // A copy with every field equal and onTap replaced when one is given.
    [[nodiscard]] VDDropDownTileDataEntity copyWith(std::optional<VDDropDownTap> newOnTap = std::nullopt) const;
    // Shows the row in the error colour, as delete, remove and cancel entries are; a given hover
    // or splash opacity also sets that colour to the error colour at that opacity.
    void useErrorColor(std::optional<qreal> hoverOpacity = std::nullopt,
                       std::optional<qreal> splashOpacity = std::nullopt);
};
