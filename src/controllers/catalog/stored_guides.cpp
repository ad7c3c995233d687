/*
 * Looks up one stored guide by its id and reduces it to section titles with local paths, or to a
 * datasheet's PDF location. For sections, the kind selects the record type, and shared templates
 * do the lookup and the filtering. An absent record comes back as nullopt.
 */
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
        // Skipping the whole section keeps both lists aligned: of three sections with the second
        // lacking a path, each list gets two entries, and index 1 is the third section in both.
        if (!section.sectionname || !section.localContentPath)
            continue;
        out.titles << *section.sectionname;
        out.paths << *section.localContentPath;
    }
    return out;
}

// The sections of the stored guide of record type G with that guide id; none when none is stored.
template<class G>
QCoro::Task<std::optional<StoredGuides::Sections>> storedSections(QString guideId)
{
    GuideLocalStore<G> repository;
    const std::optional<G> record = co_await repository.byGuideId(std::move(guideId));
    // A record without usable sections still gives a value, with two empty lists; only a missing
    // record gives nullopt.
    co_return record ? std::optional(collect(*record)) : std::nullopt;
}

} // namespace

namespace StoredGuides {

QCoro::Task<std::optional<Sections>> sections(Kind kind, QString guideId)
{
    switch (kind) {
    case Kind::cli: co_return co_await storedSections<CLIGuideLocalModelV2>(std::move(guideId));
    case Kind::gui: co_return co_await storedSections<GUIGuideLocalModelV2>(std::move(guideId));
    case Kind::datasheet: co_return co_await storedSections<DatasheetLocalModelV2>(std::move(guideId));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> datasheetPdf(QString guideId)
{
    DatasheetLocalRepository repository;
    const auto record = co_await repository.byGuideId(guideId);
    if (!record || !record->details.datasheetPdf || record->details.datasheetPdf->isEmpty())
        co_return std::nullopt;
    co_return *record->details.datasheetPdf;
}

} // namespace StoredGuides
