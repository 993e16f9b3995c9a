/*
 * Sends recorded runs to a hiscore server on one worker thread and keeps the ones it could not
 * send as files in a folder. The game thread only queues bytes with send, reads short notices with
 * takeNotice and checks idle. The worker takes one run at a time: it posts the run, polls the
 * run's verdict, then looks up its rank. A server that answers also gets the kept files sent,
 * oldest first. A run the server cannot take for now is written to the folder. The destructor
 * writes every run still in the queue to the folder and waits for the worker.
 */
#include "send/hiscore_sender.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/files.h"
#include "replay/recording_file.h"

namespace kivora {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Kept files are named prefix, then a microsecond count, then suffix; keptFiles lists only names
// of this form.
constexpr const char* keptPrefix = "unsent-run-";
constexpr const char* keptSuffix = ".krun";

// On a failed transfer, status stays 0 and error holds curl's text; body is filled only when the
// transfer completes.
struct Answer {
  long status = 0;      // 0: no answer (refused, timed out, too long)
  std::string body;
  std::string error;
};

struct Body {
  std::string text;
  std::size_t limit;
};

// Returning fewer bytes than curl handed over makes curl end the transfer with a write error, so
// the answer's status stays 0. With a limit of 4096 and 4000 bytes held, a further 200 returns 0.
std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* user) {
  Body& body = *static_cast<Body*>(user);
  std::size_t n = size * count;
  if (body.text.size() + n > body.limit) return 0;  // ends the transfer: no answer is this long
  body.text.append(data, n);
  return n;
}

// Ends a transfer under way when the game closes.
int stopCheck(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Called only because NOPROGRESS is turned off below; a nonzero return aborts the transfer.
  return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// Uses a fresh handle for each call. A null post makes the request a plain GET.
Answer request(const std::string& url, const std::string* post, const SenderLimits& limits,
               std::atomic<bool>& stop) {
  Answer answer;
  CURL* curl = curl_easy_init();
  if (!curl) {
    answer.error = "no HTTP client";
    return answer;
  }
  Body body{{}, limits.answerBytes};
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as its 3xx status, which sendOne counts as not taken and keeps for
  // later.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: this is not the main thread
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.requestMs);
  // Refuses answers whose announced size is too large before any body arrives; takeBody bounds the
  // ones that announce no size.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE, long(limits.answerBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopCheck);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
  if (post) {
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(post->size()));
  }
  CURLcode code = curl_easy_perform(curl);
  // An HTTP error status still gives CURLE_OK, so the status is read from the reply here.
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.body = std::move(body.text);
  } else {
    answer.error = curl_easy_strerror(code);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return answer;
}

// The answer as JSON; nothing for anything else.
std::optional<json> jsonOf(const Answer& answer) {
  // Exceptions are off, so text that is not JSON comes back as a discarded value, not as an
  // exception.
  json value = json::parse(answer.body, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

// At most `limit` bytes of a regular file, never through a link.
std::optional<std::string> readKept(const fs::path& path, std::size_t limit) {
  // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO from holding the open.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::size_t(st.st_size) <= limit) {
    std::string text(std::size_t(st.st_size), '\0');
    ssize_t got = ::read(fd, text.data(), text.size());
    // A short read leaves the result empty, as a file that does not fit would.
    if (got == st.st_size) bytes = std::move(text);
  }
  ::close(fd);
  return bytes;
}

// The kept runs' files, oldest first (their names hold the time they were kept).
std::vector<fs::path> keptFiles(const std::string& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(keptPrefix, 0) == 0 && name.size() > std::string(keptSuffix).size() &&
        name.ends_with(keptSuffix) && it->symlink_status(ec).type() == fs::file_type::regular)
      files.push_back(it->path());
  }
  // Sorting by name puts the microsecond counts in time order as long as they have the same number
  // of digits.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

HiscoreSender::HiscoreSender(std::string server, std::string keepFolder, SenderLimits limits)
    : server_(std::move(server)), keepFolder_(std::move(keepFolder)), limits_(limits) {
  while (!server_.empty() && server_.back() == '/') server_.pop_back();
  // Done before the worker can create a handle; the matching cleanup comes after the join in the
  // destructor.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  worker_ = std::thread([this] { work(); });
}

HiscoreSender::~HiscoreSender() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // abort_ makes stopCheck end a transfer under way, and stopping_ ends the worker's waits.
    abort_ = true;
    // What was never tried is kept for the next time the game sends.
    for (const std::string& bytes : queue_) keep(bytes);
    queue_.clear();
  }
  wake_.notify_all();
  // A request under way ends within its own timeout.
  worker_.join();
  curl_global_cleanup();
}

void HiscoreSender::send(std::string runBytes) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(runBytes));
  }
  wake_.notify_all();
}

std::string HiscoreSender::takeNotice() {
  std::unique_lock lock(mutex_, std::try_to_lock);  // never waits on the worker
  if (!lock.owns_lock() || notices_.empty()) return {};
  std::string notice = std::move(notices_.front());
  notices_.pop_front();
  return notice;
}

// Stays false while the worker holds a run, through its polling, the rank lookup and sendKept.
bool HiscoreSender::idle() {
  std::lock_guard lock(mutex_);
  return queue_.empty() && !busy_;
}

void HiscoreSender::work() {
  for (;;) {
    std::string bytes;
    {
      std::unique_lock lock(mutex_);
      // Stopping wins over a non-empty queue; the destructor has already written those runs to the
      // folder.
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      bytes = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
    }
    bool keepIt = false;
    std::string notice = sendOne(bytes, keepIt);
    // keepIt false means the server answered, either taking the run or refusing it for good, so
    // the kept files are tried then.
    if (keepIt)
      keep(bytes);
    else
      sendKept();  // the server answers: what waited goes now
    std::lock_guard lock(mutex_);
    // Each run taken from the queue leaves exactly one notice, and takeNotice hands back one per
    // call.
    notices_.push_back(notice);
    busy_ = false;
  }
}

std::string HiscoreSender::sendOne(const std::string& bytes, bool& keepIt) {
  Answer sent = request(server_ + "/api/runs", &bytes, limits_, abort_);
  std::optional<json> body = jsonOf(sent);
  std::int64_t id = 0;
  // A missing, non-integer or non-positive id counts as not taken, even with a 200.
  if ((sent.status == 200 || sent.status == 202) && body && (*body)["id"].is_number_integer())
    id = (*body)["id"].get<std::int64_t>();
  if (id <= 0) {
    // A server that is down, busy or not a hiscore server at all: later. One that refuses the run: never.
    keepIt = !(sent.status >= 400 && sent.status < 500 && sent.status != 408 && sent.status != 429);
    return "NOT SENT";
  }
  // Taken: now its verdict, for the place it reached.
  const std::string status = server_ + "/api/runs/" + std::to_string(id);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limits_.pollSeconds);
  for (;;) {
    // The first pass looks at the POST answer itself, so a verdict that is already in it needs no
    // poll.
    if (body && (*body)["status"] == "rejected") return "NOT LISTED";
    if (body && (*body)["status"] == "verified") break;
    if (std::chrono::steady_clock::now() >= until) return "SENT";
    {
      std::unique_lock lock(mutex_);
      // The one-second pause also watches for stopping; the destructor's notify ends it at once.
      if (wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) return "SENT";
    }
    // A failed poll gives an empty body, and the loop goes on until the deadline.
    body = jsonOf(request(status, nullptr, limits_, abort_));
  }
  // Its place: the first entry the replay reached, found on its table's first pages.
  const json& entries = (*body)["entries"];
  if (!entries.is_array() || entries.empty() || !entries[0].is_object()) return "SENT";
  const json& entry = entries[0];
  if (!entry["players"].is_number_integer() || !entry["pictureSet"].is_number_integer()) return "SENT";
  // Reads at most ten pages of 100 entries (offsets 0 to 900); a page shorter than 100 is the last
  // one.
  for (int offset = 0; offset < 1000; offset += 100) {
    std::optional<json> page =
        jsonOf(request(server_ + "/api/leaderboard?players=" + std::to_string(entry["players"].get<int>()) +
                           "&set=" + std::to_string(entry["pictureSet"].get<int>()) +
                           "&limit=100&offset=" + std::to_string(offset),
                       nullptr, limits_, abort_));
    if (!page || !(*page)["entries"].is_array() || !(*page)["total"].is_number_integer()) return "SENT";
    for (const json& row : (*page)["entries"])
      if (row.is_object() && row["runId"] == id && row["rank"].is_number_integer())
        return "SENT: #" + std::to_string(row["rank"].get<std::int64_t>()) + " OF " +
               std::to_string((*page)["total"].get<std::int64_t>());
    if ((*page)["entries"].size() < 100) break;
  }
  return "SENT";
}

void HiscoreSender::sendKept() {
  for (const fs::path& file : keptFiles(keepFolder_)) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    std::error_code ec;
    // Files larger than a recording may be, links and non-regular files all read as nothing and
    // are removed.
    std::optional<std::string> bytes = readKept(file, maxRecordingBytes);
    if (!bytes) {
      fs::remove(file, ec);  // not a run this game kept
      continue;
    }
    Answer sent = request(server_ + "/api/runs", &*bytes, limits_, abort_);
    // The same temporary failures that sendOne keeps end this pass, and the remaining files wait
    // for the next answer from the server.
    if (sent.status == 0 || sent.status >= 500 || sent.status == 408 || sent.status == 429) return;  // later
    fs::remove(file, ec);  // taken, or refused for good
  }
}

void HiscoreSender::keep(const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(keepFolder_, ec);
  std::vector<fs::path> kept = keptFiles(keepFolder_);
  // Removes the oldest files until fewer than keptRuns remain, so the new file brings the count to
  // keptRuns. With keptRuns 5 and 7 files, indices 0 to 2 go, 4 are left, and the new file makes
  // 5.
  for (std::size_t i = 0; i + std::size_t(limits_.keptRuns) <= kept.size(); ++i) fs::remove(kept[i], ec);
  auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  std::string name = keptPrefix + std::to_string(now) + keptSuffix;
  SaveResult saved = saveFile((fs::path(keepFolder_) / name).string(), bytes);
  // A failed save is only printed; the run is then not kept anywhere.
  if (!saved) std::fprintf(stderr, "kivora: an unsent run could not be kept: %s\n", saved.error.c_str());
}

}  // namespace kivora
