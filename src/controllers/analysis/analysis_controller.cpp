/*
 * Keeps one controller per tag and grows its list of entities on demand. instance() stamps the tag
 * on the controller, and deleteController() unregisters it by that stamp.
 */
#include "analysis_controller.h"

#include "l10n/text_accessors.h"

std::optional<QString> AnalysisController::s_lastTag;

AnalysisController &AnalysisController::instance(const QString &tag)
{
    s_lastTag = tag;
    AnalysisController &controller = ControllerRegistry::instance<AnalysisController>(tag);
    controller.m_tag = tag;
    return controller;
}

std::shared_ptr<AnalysisDataEntity> AnalysisController::entityAt(int position)
{
    // A negative position gets an entity that is not stored, so changes to it are not found again.
    if (position < 0)
        return std::make_shared<AnalysisDataEntity>();
    // Gaps are filled too: position 3 in an empty list adds four entities.
    while (m_entities.size() <= position)
        m_entities.append(std::make_shared<AnalysisDataEntity>());
    return m_entities.at(position);
}

void AnalysisController::deleteController()
{
    m_entities.clear();
    // Its own tag: the last tag given to instance() may belong to another panel.
    ControllerRegistry::remove<AnalysisController>(m_tag);
}

QStringList AnalysisController::getGraphOptions()
{
    const QString value = Tr::constantValue();
    const QString volume = Tr::constantVolume();
    return {value + QStringLiteral(" ($)"), volume, value + QStringLiteral(" (%)"), volume + QStringLiteral(" (%)")};
}
