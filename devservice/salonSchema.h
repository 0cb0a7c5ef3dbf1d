#pragma once

namespace DevService {

class SalonStore;

// Creates the tables and indexes that are missing; a store of this schema's version keeps its
// data, one of another version is emptied first.
bool createSchema(SalonStore &store);

} // namespace DevService
