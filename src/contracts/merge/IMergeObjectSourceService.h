#pragma once

#include <string>
#include <vector>

#include "base/reflect/Enum.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

VALLOWYN_ENUM(ObtainableSource, Animal, Plantable, Store, Chest, Spawner);

// One place where the objects of a chain can be had.
struct MergeObjectSource {
    ObtainableSource From = ObtainableSource::Animal;
    // The id of a plantable's definition, or of a spawner's merge object.
    std::string SourceId;

    bool operator==(const MergeObjectSource&) const = default;
};

// Tells which plantables and spawners yield the objects of a merge chain.
class IMergeObjectSourceService : public virtual IStaticDataService {
public:
    // A source is listed once for each of its products in the id's chain. Only plantables and spawners are known.
    virtual std::vector<MergeObjectSource> GetMergeObjectSource(const std::string& mergeObjectDefinitionId,
                                                                ObtainableSource source) const = 0;
    // Works the sources out afresh. There are none until this has run.
    virtual void Initialize() = 0;
};

} // namespace vallowyn
