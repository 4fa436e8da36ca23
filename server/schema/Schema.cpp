/*
 * Lists the areas' scripts in order: core, printing, then freight.
 */
#include "server/schema/Schema.h"

namespace server {

std::vector<const char*> SchemaScripts() {
    return {
        CoreSchema(),
        PrintingSchema(),
        FreightSchema(),
    };
}

}  // namespace server
