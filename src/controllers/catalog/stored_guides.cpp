#include "stored_guides.h"

#include "data/repositories/local/catalog/cli_guide_local_repository.h"
#include "data/repositories/local/catalog/datasheet_local_repository.h"
#include "data/repositories/local/catalog/gui_guide_local_repository.h"

namespace {

template<class Record>
StoredGuides::Sections collect(const Record &record)
{
    StoredGuides::Sections out;
    for (const auto &section : record.sections) {
        if (!section.sectionname || !section.localContentPath)
            continue;
        out.titles << *section.sectionname;
        out.paths << *section.localContentPath;
    }
    return out;
}

} // namespace

namespace StoredGuides {

QCoro::Task<std::optional<Sections>> sections(Kind kind, QString guideId)
{
    switch (kind) {
    case Kind::cli: {
        CLIGuideLocalRepository repository;
        const auto record = co_await repository.getCLIGuideFromGuideIdV2(guideId);
        co_return record ? std::optional(collect(*record)) : std::nullopt;
    }
    case Kind::gui: {
        GUIGuideLocalRepository repository;
        const auto record = co_await repository.getGUIGuideFromGuideIdV2(guideId);
        co_return record ? std::optional(collect(*record)) : std::nullopt;
    }
    case Kind::datasheet: {
        DatasheetLocalRepository repository;
        const auto record = co_await repository.getDatasheetFromGuideIdV2(guideId);
        co_return record ? std::optional(collect(*record)) : std::nullopt;
    }
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> datasheetPdf(QString guideId)
{
    DatasheetLocalRepository repository;
    const auto record = co_await repository.getDatasheetFromGuideIdV2(guideId);
    if (!record || !record->details.datasheetPdf || record->details.datasheetPdf->isEmpty())
        co_return std::nullopt;
    co_return *record->details.datasheetPdf;
}

} // namespace StoredGuides
