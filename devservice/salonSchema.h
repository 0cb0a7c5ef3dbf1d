#pragma once

namespace devservice {

class SalonStore;

// Creates the tables and indexes that are missing; an existing store keeps its data.
bool createSchema(SalonStore &store);

} // namespace devservice
