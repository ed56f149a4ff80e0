/*
 * Checks a process-wide registry that maps string paths to shared assets, added either ready-made
 * or as factories that build on first load. A load succeeds when the path matches exactly and the
 * stored object can be viewed as the requested type; otherwise it gives null. The small asset
 * types supply the cases for that view: siblings, a common base, a second base and an unrelated
 * type. The registry is static, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Resources.h"

using namespace Qent;

namespace {

struct Asset {
    virtual ~Asset() = default;
    std::string name;
};
struct Sprite : Asset {};
struct Mesh : Asset {};
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 0;
};
struct TaggedMesh : Mesh, Tagged {};  // the second base sits at an offset
// Has no virtual functions, so the registry must also cope with types that dynamic_cast cannot
// inspect.
struct Plain {
    int value = 0;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::ResetForTests(); }
    void TearDown() override { Resources::ResetForTests(); }
};

TEST_F(ResourcesTest, LoadsByPathAndType) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "done";
    Resources::Add("Qent/Images/Btn/Btn_Done", sprite);
    Resources::Add("BallMesh/BallMesh_3", std::make_shared<Mesh>());
    Resources::Add("Numbers/One", std::make_shared<Plain>(Plain{1}));

    EXPECT_EQ(Resources::Load<Sprite>("Qent/Images/Btn/Btn_Done"), sprite);
    EXPECT_EQ(Resources::Load<Asset>("Qent/Images/Btn/Btn_Done").get(), sprite.get());  // as its base
    EXPECT_EQ(Resources::Load<const Sprite>("Qent/Images/Btn/Btn_Done").get(), sprite.get());
    EXPECT_EQ(Resources::Load<Plain>("Numbers/One")->value, 1);

    struct Miss {
        // shared_ptr<void> lets rows loaded as different types share one table.
        std::shared_ptr<void> got;
        const char* what;
    } misses[] = {
        {Resources::Load<Mesh>("Qent/Images/Btn/Btn_Done"), "another type"},
        {Resources::Load<Sprite>("Qent/Images/Btn/Btn_Missing"), "missing path"},
        {Resources::Load<Sprite>("qent/images/btn/btn_done"), "paths are case-sensitive"},
        {Resources::Load<Sprite>("Qent/Images/Btn"), "a folder is not an asset"},
        {Resources::Load<Asset>("Numbers/One"), "unrelated type"},
        {Resources::Load<Sprite>(""), "empty path"},
    };
    for (const auto& m : misses) EXPECT_EQ(m.got, nullptr) << m.what;
}

TEST_F(ResourcesTest, ConstAssetsAndSecondBases) {
    std::shared_ptr<const Mesh> mesh = std::make_shared<const Mesh>();
    Resources::Add("m", mesh);
    EXPECT_EQ(Resources::Load<Mesh>("m").get(), mesh.get());
    auto tm = std::make_shared<TaggedMesh>();
    tm->tag = 42;
    Resources::Add("tm", tm);
    const auto tagged = Resources::Load<Tagged>("tm");
    ASSERT_NE(tagged, nullptr);
    // The Tagged part of a TaggedMesh lies at a different address from the object's start, so a
    // load that merely reinterpreted the stored pointer would fail here and read a wrong tag.
    EXPECT_EQ(tagged.get(), static_cast<Tagged*>(tm.get()));
    EXPECT_EQ(tagged->tag, 42);
    EXPECT_EQ(tagged.use_count(), tm.use_count());  // shares ownership with the registry
}

TEST_F(ResourcesTest, FactoriesRunOnceOnFirstLoad) {
    int built = 0;
    Resources::AddFactory<Mesh>("lazy", [&] {
        ++built;
        return std::make_shared<Mesh>();
    });
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(Resources::Contains("lazy"));
    const auto a = Resources::Load<Mesh>("lazy");
    const auto b = Resources::Load<Mesh>("lazy");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(a, b);
    // A factory that returns null uses up its entry: the load gives null and the path is then no
    // longer contained.
    Resources::AddFactory<Mesh>("broken", [] { return std::shared_ptr<Mesh>(); });
    EXPECT_EQ(Resources::Load<Mesh>("broken"), nullptr);
    EXPECT_FALSE(Resources::Contains("broken"));
    // A factory may load other resources.
    Resources::Add("base", std::make_shared<Sprite>());
    Resources::AddFactory<Sprite>("alias", [] { return Resources::Load<Sprite>("base"); });
    EXPECT_EQ(Resources::Load<Sprite>("alias"), Resources::Load<Sprite>("base"));
}

TEST_F(ResourcesTest, FoldersRemoveAndClear) {
    for (const char* p : {"Stick/Hamsto00", "Stick/Hamsto01", "Stick/Hamsto02", "Sticker/Other", "Stick"})
        Resources::Add(p, std::make_shared<Mesh>());
    Resources::Add("Stick/Sprite", std::make_shared<Sprite>());
    // Three meshes match: "Stick" itself is not inside the folder, "Sticker/Other" only shares its
    // leading letters, and "Stick/Sprite" has another type. Paths ignores the type, so it counts
    // four.
    EXPECT_EQ(Resources::LoadAll<Mesh>("Stick").size(), 3u);
    EXPECT_EQ(Resources::Paths("Stick").size(), 4u);
    Resources::Remove("Stick/Hamsto01");
    EXPECT_EQ(Resources::Load<Mesh>("Stick/Hamsto01"), nullptr);
    Resources::Add("Stick/Hamsto00", std::shared_ptr<Mesh>());  // adding nothing removes
    EXPECT_FALSE(Resources::Contains("Stick/Hamsto00"));
    // Taken before Clear, so this pointer shares ownership and outlasts the registry's own
    // reference.
    auto kept = Resources::Load<Mesh>("Stick/Hamsto02");
    Resources::Clear();
    EXPECT_EQ(Resources::Load<Mesh>("Stick/Hamsto02"), nullptr);
    EXPECT_NE(kept, nullptr) << "callers holding an asset keep it";
}

}  // namespace
