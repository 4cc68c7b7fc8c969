/*
 * Checks how name lists load from plain files or from resources, how random draws pick a gender
 * and a name, and how a person prints. The factory is used through static calls and keeps its
 * lists between them, so the fixture resets it around each test and seeds the shared random
 * generator. A test writes its sources, initializes the factory, then compares the lists, the
 * draws or the captured log. Files and resources split into lines by different rules, so both have
 * their own expectations.
 */
#include "support/engine_test.h"

#include <set>

#include "kestrix/engine/person_factory.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"

using namespace platform;
using Kestrix::Gender;
using Kestrix::PersonFactory;

using Names = std::vector<std::string>;

class People : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PersonFactory::Reset();
        // A fixed seed repeats the same draws on each run, so the frequency check further down
        // does not pass or fail by chance.
        Random::InitState(99);
    }
    void TearDown() override {
        PersonFactory::Reset();
        EngineTest::TearDown();
    }
    std::string File(const std::string& name, const std::string& text) {
        // The leading ../ climbs out of the asset folder, so the file lands directly in root_,
        // where the returned path points.
        WriteAsset("../" + name, text);
        return (root_ / name).string();
    }
};

TEST_F(People, DrawsBeforeInitializationLogOnceAndGiveNothing) {
    LogCapture log;
    EXPECT_EQ(PersonFactory::GetRandomName(), std::nullopt);
    EXPECT_EQ(PersonFactory::GetRandomPerson().has_value(), false);
    EXPECT_EQ(PersonFactory::GetPersonByGender(Gender::Female).has_value(), false);
    EXPECT_EQ(PersonFactory::GetNameByGender(Gender::Male), std::nullopt);
    // One line per call: four draws give four lines, and the size check below rules out any second
    // message from a nested call.
    EXPECT_EQ(log.Count(LogLevel::Info, "Not initialized. Initialization required."), 4);
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(People, FilesSplitAtEveryKindOfLineEnd) {
    struct Case {
        const char* what;
        const char* text;
        Names names;
    };
    // A carriage return plus line feed counts as one end, and an end at the close of the file adds
    // no name. In the mixed row the pair ends Ann, the next line feed ends an empty line, the lone
    // carriage return ends Bea, and Cid runs to the end.
    const Case cases[] = {
        {"line feeds", "Ann\nBea\nCid", {"Ann", "Bea", "Cid"}},
        {"final line feed", "Ann\nBea\nCid\n", {"Ann", "Bea", "Cid"}},
        {"carriage returns", "Ann\rBea\rCid\r", {"Ann", "Bea", "Cid"}},
        {"both", "Ann\r\nBea\r\nCid\r\n", {"Ann", "Bea", "Cid"}},
        {"mixed, empty line inside", "Ann\r\n\nBea\rCid", {"Ann", "", "Bea", "Cid"}},
        {"byte-order mark", "\xEF\xBB\xBFZoe\n", {"Zoe"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string male = File("male.txt", c.text);
        std::string female = File("female.txt", "Eve");
        LogCapture log;
        PersonFactory::Initialize(female, male);
        EXPECT_EQ(PersonFactory::maleNames(), c.names);
        EXPECT_EQ(PersonFactory::femaleNames(), Names{"Eve"});
        // An existing file with no text is no error: that row gives an empty list and no message,
        // unlike a path that does not exist.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(People, ResourcesSplitAtLineFeedsOnly) {
    WriteAsset("resources/Male.txt", "Ann\nBea\nCid\n");
    WriteAsset("resources/Female.txt", "Eve\r\nIda");
    PersonFactory::InitializeWithResources("Female", "Male");
    // The text after the last line feed counts as a fourth, empty name, and in the other list Eve
    // keeps its carriage return.
    EXPECT_EQ(PersonFactory::maleNames(), (Names{"Ann", "Bea", "Cid", ""}));
    EXPECT_EQ(PersonFactory::femaleNames(), (Names{"Eve\r", "Ida"}));
    EXPECT_TRUE(PersonFactory::initialized());
}

TEST_F(People, AMissingSourceIsReportedAndTheOtherListStillFills) {
    std::string male = File("male.txt", "Ann\nBea\nCid");
    std::string missing = (root_ / "nowhere.txt").string();
    LogCapture log;
    PersonFactory::Initialize(missing, male);
    EXPECT_EQ(PersonFactory::maleNames(), (Names{"Ann", "Bea", "Cid"}));
    EXPECT_TRUE(PersonFactory::femaleNames().empty());
    EXPECT_TRUE(PersonFactory::initialized());
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{{LogLevel::Error, missing + " is Empty. Female name Initialization Failed."}}));
    // A draw for the empty list gives nothing; the other list still works.
    EXPECT_EQ(PersonFactory::GetNameByGender(Gender::Female), std::nullopt);
    EXPECT_FALSE(PersonFactory::GetPersonByGender(Gender::Female).has_value());
    EXPECT_TRUE(PersonFactory::GetNameByGender(Gender::Male).has_value());

    log.Clear();
    WriteAsset("resources/F.txt", "Eve");
    // Three male names are still loaded here; a male resource that cannot be found must empty that
    // list, not leave it as it was.
    PersonFactory::InitializeWithResources("F", "NoSuchAsset");
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{{LogLevel::Error, "NoSuchAsset is Empty. Male name Initialization Failed."}}));
    EXPECT_TRUE(PersonFactory::maleNames().empty()) << "nothing kept from the last initialization";
    EXPECT_EQ(PersonFactory::femaleNames(), Names{"Eve"});
}

TEST_F(People, TheRangeBiasesTheGenderAndNegativeBoundsActAsZero) {
    PersonFactory::Initialize(File("f.txt", "Eve\nIda\nUma"), File("m.txt", "Ann\nBob"));
    const std::set<std::string> male{"Ann", "Bob"}, female{"Eve", "Ida", "Uma"};
    std::set<std::string> drawnMale, drawnFemale;
    for (int i = 0; i < 200; ++i) {
        auto m = PersonFactory::GetRandomPerson(0, 1);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->Gender, Gender::Male);
        EXPECT_TRUE(male.count(m->Name));
        drawnMale.insert(m->Name);
        auto f = PersonFactory::GetRandomPerson(5, 5);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->Gender, Gender::Female);
        EXPECT_TRUE(female.count(f->Name));
        drawnFemale.insert(f->Name);
        // Both bounds act as 0, which falls on the male side.
        EXPECT_TRUE(male.count(*PersonFactory::GetRandomName(-4, -1)));
        EXPECT_TRUE(female.count(*PersonFactory::GetRandomName(3, 1)));  // max below min: min is drawn
    }
    EXPECT_EQ(drawnMale, male) << "every name can be drawn";
    EXPECT_EQ(drawnFemale, female);

    int males = 0;
    // Two thirds fits three equally likely values with two on the male side. Over 3000 draws the
    // standard deviation of the share is about 0.009, so 0.05 leaves wide room.
    for (int i = 0; i < 3000; ++i) males += PersonFactory::GetRandomPerson(0, 3)->Gender == Gender::Male;
    EXPECT_NEAR(males / 3000.0, 2.0 / 3.0, 0.05);
}

TEST_F(People, APersonReadsAsNameAndGender) {
    PersonFactory::Initialize(File("f.txt", "Anna"), File("m.txt", "Ben"));
    auto anna = PersonFactory::GetPersonByGender(Gender::Female);
    ASSERT_TRUE(anna.has_value());
    EXPECT_EQ(anna->ToString(), "Name: Anna, Gender: Female");
    // 7 is no named gender, so the text shows the number instead.
    Kestrix::Person odd{"X", static_cast<Gender>(7)};
    EXPECT_EQ(odd.ToString(), "Name: X, Gender: 7");

    // A second initialization holds only the new names.
    PersonFactory::Initialize(File("f2.txt", "Cleo"), File("m2.txt", "Dan"));
    EXPECT_EQ(PersonFactory::femaleNames(), Names{"Cleo"});
    EXPECT_EQ(PersonFactory::maleNames(), Names{"Dan"});
}
