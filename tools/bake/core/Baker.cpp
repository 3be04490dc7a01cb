/*
 * Turns source files into assets and redoes only what has changed. bakeAll compares a stamp of the
 * sources with the last manifest, then plans jobs, produces their outputs, refuses clashes,
 * installs the files and writes a new manifest. A job is spared if its files are in place under
 * the same key, or if the cache has its outputs. Errors stay with their task until the report, so
 * one bad source doesn't stop the others.
 */
#include "core/Baker.h"

#include "core/Cache.h"
#include "core/Error.h"
#include "core/Files.h"
#include "core/Parallel.h"
#include "core/Workspace.h"

#include <set>

namespace bake {
namespace {

/// What the last bake left in the asset folder.
struct Manifest {
    static Manifest load(const fs::path& file) {
        Manifest manifest;
        for (const std::string& line : split(fs::exists(file) ? readFile(file) : "", "\n")) {
            // A file's line is its key, a tab and its path; the line without a tab is the stamp.
            // run refuses names with tabs or line breaks, which would upset this.
            if (const Strings cells = split(line, "\t"); cells.size() == 2) {
                manifest.keyOfFile[cells[1]] = cells[0];
                manifest.filesOfKey[cells[0]].push_back(cells[1]);
            } else {
                manifest.stamp = line;
            }
        }
        return manifest;
    }

    void save(const fs::path& file) const {
        std::string text = stamp + "\n";
        // filesOfKey isn't written, as load builds it again from the same lines.
        for (const auto& [path, key] : keyOfFile) {
            text += key + "\t" + path + "\n";
        }
        writeFile(file, text);
    }

    std::string stamp;  ///< Of the sources; empty after a bake that failed.
    std::map<std::string, std::string> keyOfFile;
    std::map<std::string, Strings> filesOfKey;
};

// One job on its way through the bake. Once error is set, forEachTask passes over the task in the
// later steps.
struct Task {
    Job job;
    Strings files;
    bool isInPlace = false;
    std::string error;
};

Job copyJob(const fs::path& source, const std::string& target) {
    std::string bytes = readFile(source);
    // The target is part of the key because the outputs hold the path: the same bytes copied to
    // two places must not share one result. The job carries the very bytes that were digested,
    // even if the source changes later.
    return {source.string(), digest(target + "\n" + bytes), [target, bytes] { return Outputs{{target, bytes}}; }};
}

/// The jobs of any file, their keys shortened to digests.
std::vector<Job> plan(const fs::path& source, const Workspace& workspace, const std::vector<SourceKind>& kinds) {
    if (source == workspace.paths().font) {
        return {copyJob(source, "fonts/" + source.filename().string())};
    }
    const fs::path verbatim = source.lexically_relative(workspace.paths().content / "verbatim");
    // content/verbatim/a/b.txt becomes a/b.txt, while a path outside the folder starts with ".."
    // and goes on to the kinds.
    if (!verbatim.empty() && *verbatim.begin() != "..") {
        return {copyJob(source, verbatim.string())};
    }
    for (const SourceKind& kind : kinds) {
        if (source.string().ends_with(kind.suffix)) {
            std::vector<Job> jobs = at(source.string(), [&] { return kind.plan(source, workspace); });
            for (Job& job : jobs) {
                // With the version in the key, a new version no longer matches the old results of
                // that kind.
                job.key = digest(kind.version + "\n" + job.key);
            }
            return jobs;
        }
    }
    return {};
}

Outputs run(const Job& job) {
    return at(job.place, [&] {
        Outputs outputs = job.run();
        for (const auto& [name, bytes] : outputs) {
            const fs::path path = name;
            // A name must be in its normal form, so a/../b.png is refused where b.png will do.
            // Each file then has one spelling, and refuseClashes can compare plain text.
            if (path.is_absolute() || path.lexically_normal().string() != name || name.starts_with("..") ||
                !path.has_filename() || name.find_first_of("\t\n") != name.npos) {
                throw Error("'" + name + "' is not a path inside the asset folder");
            }
        }
        return outputs;
    });
}

class Bake {
public:
    Bake(const Workspace& workspace, const std::vector<SourceKind>& kinds)
        : workspace_(workspace),
          kinds_(kinds),
          assets_(workspace.paths().assets),
          cache_(workspace.paths().cache),
          manifestFile_(assets_.string() + ".manifest"),
          before_(Manifest::load(manifestFile_)),
          sources_(listFiles(workspace.paths().content)) {
        if (!workspace.paths().font.empty()) {
            sources_.push_back(workspace.paths().font);
        }
    }

    BakeReport operator()() {
        // Taken before any source is planned, so a source edited during the bake has another stamp
        // the next time.
        const std::string stamp = stampSources();
        if (stamp == before_.stamp &&
            std::ranges::all_of(before_.filesOfKey, [&](const auto& entry) { return allExist(entry.second); })) {
            return {0, before_.keyOfFile.size(), {}};
        }
        planAll();
        forEachTask([this](Task& task) { produce(task); });
        // Needs the files of all tasks, and must come before anything is written to the asset
        // folder.
        refuseClashes();
        fs::remove(manifestFile_);  // An interrupted bake must not vouch for the files that it replaced.
        forEachTask([this](Task& task) { install(task); });
        // install fetches again what produce left in the cache, so pruning has to wait.
        cache_.prune();
        return finish(stamp);
    }

private:
    std::string stampSources() const {
        std::string facts = workspace_.paths().props;
        for (const SourceKind& kind : kinds_) {
            facts += kind.version;
        }
        for (const fs::path& source : sources_) {
            std::error_code missing;
            facts += source.string() + " " + std::to_string(fs::file_size(source, missing)) + " " +
                     std::to_string(fs::last_write_time(source, missing).time_since_epoch().count()) + "\n";
        }
        return digest(facts);
    }

    bool allExist(const Strings& files) const {
        return std::ranges::all_of(files, [&](const std::string& file) { return fs::exists(assets_ / file); });
    }

    void planAll() {
        std::vector<std::vector<Task>> tasksOfSource(sources_.size());
        // Each source fills its own slot, so the threads need no lock, and joining the slots
        // afterwards keeps the tasks in the order of the sources.
        parallelFor(sources_.size(), [&](size_t index) {
            try {
                for (Job& job : plan(sources_[index], workspace_, kinds_)) {
                    tasksOfSource[index].emplace_back().job = std::move(job);
                }
            } catch (const std::exception& error) {
                tasksOfSource[index].emplace_back().error = error.what();
            }
        });
        for (auto& tasks : tasksOfSource) {
            std::set<std::string> keys;  // The rows of a table may well repeat a job.
            for (Task& task : tasks) {
                // Only repeats within one source are dropped; two sources that write the same file
                // go on to refuseClashes.
                if (keys.insert(task.job.key).second) {
                    tasks_.push_back(std::move(task));
                }
            }
        }
    }

    void forEachTask(const std::function<void(Task&)>& step) {
        parallelFor(tasks_.size(), [&](size_t index) {
            Task& task = tasks_[index];
            try {
                if (task.error.empty()) {
                    step(task);
                }
            } catch (const std::exception& error) {
                task.error = error.what();
            }
        });
    }

    /// Finds out which files the task makes; unless they are in place, it leaves them in the cache.
    void produce(Task& task) {
        const auto known = before_.filesOfKey.find(task.job.key);
        // The same key with its files still there means nothing to do, so the cache isn't even
        // asked.
        if (known != before_.filesOfKey.end() && allExist(known->second)) {
            task.files = known->second;
            task.isInPlace = true;
            return;
        }
        for (const auto& [path, bytes] : fetch(task.job)) {
            task.files.push_back(path);
        }
    }

    Outputs fetch(const Job& job) {
        return cache_.fetch(job.key, [&] {
            ++jobsRun_;
            return run(job);
        });
    }

    void refuseClashes() {
        std::map<std::string, const Task*> writers;
        for (Task& task : tasks_) {
            for (const std::string& file : task.files) {
                // emplace keeps the first writer, so the later task gets the error and isn't
                // installed.
                if (const auto [first, isNew] = writers.emplace(file, &task); !isNew) {
                    task.error = task.job.place + ": '" + file + "' is also written by " + first->second->job.place;
                }
            }
        }
    }

    void install(const Task& task) {
        if (!task.isInPlace) {
            for (const auto& [path, bytes] : fetch(task.job)) {
                writeFile(assets_ / path, bytes);
            }
        }
    }

    BakeReport finish(const std::string& stamp) {
        Manifest after;
        Strings errors;
        for (const Task& task : tasks_) {
            if (task.error.empty()) {
                for (const std::string& file : task.files) {
                    after.keyOfFile[file] = task.job.key;
                }
            } else if (std::ranges::find(errors, task.error) == errors.end()) {
                errors.push_back(task.error);
            }
        }
        for (const fs::path& file : listFiles(assets_)) {
            // After an error the files of the failed tasks aren't listed, and clearing up would
            // delete what an earlier bake made of them.
            if (errors.empty() && !after.keyOfFile.contains(file.lexically_relative(assets_).string())) {
                fs::remove(file);
            }
        }
        // Without a stamp, the next bake plans again even if no source has changed.
        after.stamp = errors.empty() ? stamp : "";
        after.save(manifestFile_);
        return {jobsRun_, after.keyOfFile.size(), errors};
    }

    const Workspace& workspace_;
    const std::vector<SourceKind>& kinds_;
    // Members are initialised in the order of declaration: manifestFile_ needs assets_, and
    // before_ needs manifestFile_.
    const fs::path assets_;
    const Cache cache_;
    const fs::path manifestFile_;
    const Manifest before_;
    std::vector<fs::path> sources_;
    std::vector<Task> tasks_;
    std::atomic<size_t> jobsRun_ = 0;
};

}  // namespace

BakeReport bakeAll(const Workspace& workspace, const std::vector<SourceKind>& kinds) {
    return Bake(workspace, kinds)();
}

// Gives the outputs of one source without touching the manifest or the asset folder, though it
// uses the same cache and keys as bakeAll.
Outputs bakeSource(const fs::path& source, const Workspace& workspace, const std::vector<SourceKind>& kinds) {
    const std::vector<Job> jobs = plan(source, workspace, kinds);
    const Cache cache(workspace.paths().cache);
    std::vector<Outputs> results(jobs.size());
    parallelFor(jobs.size(),
                [&](size_t index) { results[index] = cache.fetch(jobs[index].key, [&] { return run(jobs[index]); }); });
    Outputs outputs;
    for (Outputs& result : results) {
        outputs.merge(result);
    }
    return outputs;
}

}  // namespace bake
