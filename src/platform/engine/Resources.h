#pragma once
// Registry of the game's assets by path ("Qent/Images/Btn/Btn_Done", "BallMesh/BallMesh_3", ...).
// Load<T> gives the asset when the path exists and holds a T (or a class derived from T);
// otherwise it is empty and the caller copes. Factories build an asset on its first load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Qent {

class Resources {
public:
    template <class T>
    static void Add(std::string path, std::shared_ptr<T> asset) {
        if (!asset) return Remove(path);
        using U = std::remove_const_t<T>;
        std::shared_ptr<U> owned = std::const_pointer_cast<U>(std::move(asset));
        U* raw = owned.get();
        Put(std::move(path), Entry{std::type_index(typeid(U)), std::move(owned), [raw] { throw raw; }, {}});
    }

    // `make` runs once, on the first Load of the path; an empty result leaves the path empty.
    template <class T>
    static void AddFactory(std::string path, std::function<std::shared_ptr<T>()> make) {
        using U = std::remove_const_t<T>;
        Put(std::move(path), Entry{std::type_index(typeid(U)), {}, {}, [make = std::move(make)]() -> Entry {
                                       std::shared_ptr<U> a = std::const_pointer_cast<U>(make());
                                       U* raw = a.get();
                                       return Entry{std::type_index(typeid(U)), a, [raw] { throw raw; }, {}};
                                   }});
    }

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        using U = std::remove_const_t<T>;
        Entry e;
        if (!Find(path, e) || !e.asset) return {};
        if (e.type == std::type_index(typeid(U))) return std::static_pointer_cast<U>(e.asset);
        // Derived-to-base conversion the way the language does it, multiple bases included:
        // throw the stored pointer type, catch it as the requested one.
        try {
            e.rethrow();
        } catch (U* base) {
            return std::shared_ptr<U>(e.asset, base);
        } catch (...) {
        }
        return {};
    }

    // Every asset of type T whose path starts with `folder` + "/" (all paths when folder is empty),
    // in path order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& p : Paths(folder))
            if (auto a = Load<T>(p)) out.push_back(std::move(a));
        return out;
    }

    static bool Contains(std::string_view path);
    static void Remove(std::string_view path);
    static std::vector<std::string> Paths(std::string_view folder = {});
    static void Clear();
    static void ResetForTests() { Clear(); }

private:
    struct Entry {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> asset;
        std::function<void()> rethrow;
        std::function<Entry()> factory;
    };
    static void Put(std::string path, Entry e);
    static bool Find(std::string_view path, Entry& out);
};

}  // namespace Qent
