#pragma once

#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/analysis/analysis_data_entity.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The view state of one panel's analysis blocks, one controller per tag: an entity per block,
// by the block's position, so a rebuilt block keeps its choices.
class AnalysisController final : public Controller {
    Q_OBJECT
public:
    // The tab a block starts on when its entity holds none (0 the chart, 1 the table).
    static constexpr int kAnalysisViewTypeIdx = 0;

    // The controller under `tag`, created and registered on first use.
    static AnalysisController &instance(const QString &tag);
    // The tag of the most recent instance() call.
    [[nodiscard]] static std::optional<QString> lastTag() { return s_lastTag; }

    [[nodiscard]] QString tag() const { return m_tag; }
    // The block entity at `position`, inserted when the list has none there yet.
    [[nodiscard]] std::shared_ptr<AnalysisDataEntity> entityAt(int position);
    [[nodiscard]] qsizetype entityCount() const { return m_entities.size(); }

    // Empties the entities and unregisters this controller (its own tag).
    void deleteController();

    // The captions of AnalysisGraphDataOptionTypeEnum in index order: "Value ($)", "Volume",
    // "Value (%)", "Volume (%)" in English.
    [[nodiscard]] static QStringList getGraphOptions();

private:
    QString m_tag;
    QList<std::shared_ptr<AnalysisDataEntity>> m_entities;
    static std::optional<QString> s_lastTag;
};
