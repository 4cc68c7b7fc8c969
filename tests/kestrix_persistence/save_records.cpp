/*
 * Gives the record types of save_records.h their reflection data. Each record first gets a
 * Boost.Describe list of its four fields, with or without its base, and is then registered at
 * global scope by its qualified name. A new record type therefore needs a line in the header, one
 * in the describe list and one in the registration list.
 */
#include "save_records.h"

#include "platform/object/reflect.h"

// Some records name IData as their described base, some leave it out: both are meant to work.
#define TIDYFOLD_TEST_DESCRIBE_WITH_BASE(Name) BOOST_DESCRIBE_STRUCT(Name, (Kestrix::IData), (coins, player, scores, ratio))
// The field list is written out by hand, so a field added to the struct macro in the header must
// be added to both describe macros, or the description lacks it.
#define TIDYFOLD_TEST_DESCRIBE(Name) BOOST_DESCRIBE_STRUCT(Name, (), (coins, player, scores, ratio))

namespace save_records {
// These lines stand inside the namespace because Boost.Describe finds a type's description by
// argument-dependent lookup, which searches the namespace of the type.
TIDYFOLD_TEST_DESCRIBE_WITH_BASE(InstanceA)
TIDYFOLD_TEST_DESCRIBE(InstanceB)
TIDYFOLD_TEST_DESCRIBE_WITH_BASE(SavedBeforeInitialize)
TIDYFOLD_TEST_DESCRIBE_WITH_BASE(BinaryRoundTrip)
TIDYFOLD_TEST_DESCRIBE(FreshJson)
TIDYFOLD_TEST_DESCRIBE_WITH_BASE(FreshBinary)
TIDYFOLD_TEST_DESCRIBE(Deleted)
TIDYFOLD_TEST_DESCRIBE(Forced)
TIDYFOLD_TEST_DESCRIBE(ForcedAfterInitialize)
TIDYFOLD_TEST_DESCRIBE(SharedJsonA)
TIDYFOLD_TEST_DESCRIBE(SharedJsonB)
TIDYFOLD_TEST_DESCRIBE(SharedBinaryA)
TIDYFOLD_TEST_DESCRIBE(SharedBinaryB)
TIDYFOLD_TEST_DESCRIBE_WITH_BASE(Concurrent)
TIDYFOLD_TEST_DESCRIBE(ConcurrentFailure)
TIDYFOLD_TEST_DESCRIBE(UnknownSaveType)
TIDYFOLD_TEST_DESCRIBE_WITH_BASE(SaverRecord)
}  // namespace save_records

TIDYFOLD_REFLECT_RECORD(save_records::InstanceA)
TIDYFOLD_REFLECT_RECORD(save_records::InstanceB)
TIDYFOLD_REFLECT_RECORD(save_records::SavedBeforeInitialize)
TIDYFOLD_REFLECT_RECORD(save_records::BinaryRoundTrip)
TIDYFOLD_REFLECT_RECORD(save_records::FreshJson)
TIDYFOLD_REFLECT_RECORD(save_records::FreshBinary)
TIDYFOLD_REFLECT_RECORD(save_records::Deleted)
TIDYFOLD_REFLECT_RECORD(save_records::Forced)
TIDYFOLD_REFLECT_RECORD(save_records::ForcedAfterInitialize)
TIDYFOLD_REFLECT_RECORD(save_records::SharedJsonA)
TIDYFOLD_REFLECT_RECORD(save_records::SharedJsonB)
TIDYFOLD_REFLECT_RECORD(save_records::SharedBinaryA)
TIDYFOLD_REFLECT_RECORD(save_records::SharedBinaryB)
TIDYFOLD_REFLECT_RECORD(save_records::Concurrent)
TIDYFOLD_REFLECT_RECORD(save_records::ConcurrentFailure)
TIDYFOLD_REFLECT_RECORD(save_records::UnknownSaveType)
TIDYFOLD_REFLECT_RECORD(save_records::SaverRecord)
