/*
 * Bakes the content folder into resource files, running only the jobs whose key or output files no
 * longer match the manifest of the previous bake. Two manifests carry the state: the old one tells
 * what exists, and the new one starts from its entries and takes over each job as it finishes.
 * Planning, comparing keys and cleaning up happen on the calling thread; only the pending jobs are
 * spread over workers, which share the new manifest and the report under one mutex. Failures are
 * gathered as messages so that other jobs go on, but a bad palette or plan ends the bake before it
 * writes anything.
 */
#include "bake/bake.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "bake/disk.hpp"
#include "bake/job_key.hpp"
#include "bake/manifest.hpp"
#include "bake/shared_cache.hpp"
#include "engine/base/text.hpp"
#include "engine/io/palette.hpp"

namespace Bake {

namespace {

namespace fs = std::filesystem;

class Baker {
public:
    explicit Baker(const Options& options)
        : options_(options),
          content_(options.content, options.iconSet),
          cache_(options.cache),
          before_(Manifest::Read(options.out)) {}

    // The order matters: the old manifest loses its keys before a job can write, stale files go
    // only once the new manifest knows every output, and that manifest is written last, after
    // clashes have cleared keys in it.
    Report Run() {
        if (Attempt("Config/Palette.yaml", [&] { LoadPalette(); }) && Plan()) {
            const std::vector<Pending> pending = FindPending();
            MarkUnfinished(pending);
            RunInParallel(pending);
            RemoveStaleFiles();
            after_.Write(options_.out);
            if (report_.jobsRun > 0) cache_.Trim();
        }
        Engine::Resources::UnmountAll();
        std::ranges::sort(report_.errors);
        // Jobs that share an unreadable input fail with the same text. Sorting puts such messages
        // side by side, as std::unique needs, and hides the order in which workers finished.
        report_.errors.erase(std::unique(report_.errors.begin(), report_.errors.end()), report_.errors.end());
        return report_;
    }

private:
    // Points into jobs_, which must not grow once planning is over. The key dates from before the
    // job runs.
    struct Pending {
        const Job* job;
        std::string key;
    };

    // Also runs on worker threads, where an exception that got out would end the program. A
    // DataError already names its place; others get the subject, as in "Maps/a.yaml:1: two jobs
    // have this name".
    bool Attempt(const std::string& subject, const std::function<void()>& work) {
        std::string problem;
        try {
            work();
            return true;
        } catch (const DataError& error) {
            problem = error.what();
        } catch (const std::exception& error) {
            problem = subject + ":1: " + error.what();
        }
        const std::lock_guard lock(mutex_);
        report_.errors.push_back(std::move(problem));
        return false;
    }

    // Loaded ahead of the jobs, which then only read it.
    void LoadPalette() {
        Engine::Resources::UnmountAll();
        Engine::Resources::Mount(content_.Root());
        palette_ = Engine::Resources::FindOrThrow(Engine::AssetKind::Of<Engine::Palette>(), "Config/Palette");
    }

    // Later steps still run after one fails, so a single bake reports the mistakes of all. The
    // bake then stops, since the files of jobs that were not planned would be taken for stale.
    bool Plan() {
        for (const Step step : options_.steps) Attempt(content_.Root().string(), [&] { step(content_, jobs_); });
        return report_.errors.empty();
    }

    // Until a job has run, it stands in the manifest with its old files and no key.
    std::vector<Pending> FindPending() {
        JobKeys keys(content_);
        std::vector<Pending> pending;
        for (const Job& job : jobs_) {
            Attempt(job.name, [&] {
                // The entry goes in before the key is worked out, so that a job with an unreadable
                // input still holds on to its old files. A job new to the manifest starts with an
                // empty entry.
                const auto [place, isNew] = after_.jobs.emplace(job.name, before_.jobs[job.name]);
                if (!isNew) throw std::runtime_error("two jobs have this name");
                Manifest::Entry& entry = place->second;
                std::string key = keys.Of(job);
                if (entry.key == key && entry.IsIntact(options_.out)) return;
                entry.key.clear();
                pending.push_back({&job, std::move(key)});
            });
        }
        return pending;
    }

    // A bake that is cut short must not leave new files under old keys.
    void MarkUnfinished(const std::vector<Pending>& pending) {
        if (pending.empty()) return;
        // Suppose that a source is edited, the bake is interrupted and the edit is undone: the old
        // key would match again, though some files may already be new.
        for (const Pending& one : pending) before_.jobs[one.job->name].key.clear();
        before_.Write(options_.out);
    }

    // The shared counter hands out each index once. Three pending jobs on eight cores start three
    // threads, and none start for an empty list. hardware_concurrency may give 0, hence the 1. The
    // workers are declared after the counter, so they are joined before it goes.
    void RunInParallel(const std::vector<Pending>& pending) {
        std::atomic<size_t> next = 0;
        std::vector<std::jthread> workers;
        while (workers.size() < std::min<size_t>(pending.size(), std::max(1u, std::thread::hardware_concurrency()))) {
            workers.emplace_back([&] {
                for (size_t index = next++; index < pending.size(); index = next++) {
                    Attempt(pending[index].job->name, [&] { Complete(*pending[index].job, pending[index].key); });
                }
            });
        }
    }

    // The new manifest takes the entry only after all files are written. If anything throws before
    // that, the keyless entry from FindPending stays and the next bake tries again.
    void Complete(const Job& job, const std::string& key) {
        std::optional<Outputs> outputs = job.worthCaching ? cache_.Find(key) : std::nullopt;
        const bool cached = outputs.has_value();
        if (!cached) {
            JobContext context(content_, job);
            job.run(context);
            // The check below needs a new JobKeys, because one that has been used answers from
            // memory instead of reading the inputs again.
            outputs = context.TakeOutputs();
            // A source that was edited meanwhile must not be filed under its old digest.
            if (job.worthCaching && JobKeys(content_).Of(job) == key) cache_.Store(key, *outputs);
        }
        Manifest::Entry entry{.key = key};
        int written = 0;
        for (const auto& [path, bytes] : *outputs) {
            written += WriteIfChanged(options_.out / path, bytes);
            entry.files[path] = bytes.size();
        }
        const std::lock_guard lock(mutex_);
        after_.jobs[job.name] = std::move(entry);
        report_.filesWritten += written;
        ++(cached ? report_.jobsFromCache : report_.jobsRun);
    }

    // Resource paths ignore case, so two that differ only in that clash as well.
    std::set<std::string> CurrentFiles() {
        std::set<std::string> files;
        std::map<std::string, std::string> makers;
        for (auto& [name, entry] : after_.jobs) {
            for (const auto& [path, size] : entry.files) {
                files.insert(path);
                const auto [maker, isFirst] = makers.emplace(Engine::ToLower(path), name);
                if (isFirst) continue;
                report_.errors.push_back(name + ":1: \"" + path + "\" is also made by " + maker->second);
                // Either job may have overwritten the other's file, so both lose their keys and
                // run again in the next bake.
                entry.key.clear();
                after_.jobs[maker->second].key.clear();
            }
        }
        return files;
    }

    // Looks only at files that the old manifest lists, so anything else in the output folder
    // stays.
    void RemoveStaleFiles() {
        const std::set<std::string> current = CurrentFiles();
        for (const auto& [name, entry] : before_.jobs) {
            for (const auto& [path, size] : entry.files) {
                if (!current.contains(path)) report_.filesRemoved += fs::remove(options_.out / path);
            }
        }
    }

    const Options& options_;
    const Content content_;
    const SharedCache cache_;
    // Nothing here reads it; it keeps the palette alive while jobs parse colours.
    std::shared_ptr<Engine::Asset> palette_;
    std::vector<Job> jobs_;
    Manifest before_;

    // Guards what follows while jobs run.
    std::mutex mutex_;
    Manifest after_;
    Report report_;
};

}  // namespace

// Runtime errors outside Attempt, such as a missing content folder, end up here and make a report
// with that single error and no counts.
Report Run(const Options& options) {
    try {
        return Baker(options).Run();
    } catch (const std::runtime_error& error) {
        return {.errors = {error.what()}};
    }
}

}  // namespace Bake
