/*
 * Checks when values written to the SQLite-backed store can be seen and when they last. A write is
 * visible at once to the store that made it, and becomes lasting at Flush or when the store is
 * destroyed normally; a process that dies in between loses what came after its last Flush. Most
 * checks therefore write in one store, end it by a scope or a process death, and open a second
 * store on the same directory. The rest cover files that cannot be opened and a lock held by
 * another connection.
 */
#include "platform/kvstore/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/TestSupport.h"

namespace cw {
namespace {

using test::TempDir;

TEST(SqliteKeyValueStoreTest, ReadsItsOwnWritesAndKeepsFlushedOnesAcrossReopen) {
  TempDir dir;
  const std::string big(200'000, 'x');
  // The length 10 covers "nul", the zero byte and "inside"; a plain literal would stop after three
  // characters. The quotes and the semicolon would break a statement that had the value pasted
  // into its text.
  const std::string odd = std::string("nul\0inside", 10) + " \xE2\x86\x94 ;_\"'";
  {
    SqliteKeyValueStore store(dir.Path() / "nested");  // the data directory is created
    EXPECT_FALSE(store.Has("coins"));
    EXPECT_EQ(store.Get("coins"), std::nullopt);
    ASSERT_TRUE(store.Set("coins", "100"));
    ASSERT_TRUE(store.Set("coins", "250"));  // replaces
    ASSERT_TRUE(store.Set("empty", ""));
    ASSERT_TRUE(store.Set("big", big));
    ASSERT_TRUE(store.Set("odd", odd));
    ASSERT_TRUE(store.Set("gone", "1"));
    ASSERT_TRUE(store.Delete("gone"));
    // Deleting a key that does not exist counts as success.
    ASSERT_TRUE(store.Delete("never-there"));
    EXPECT_TRUE(store.HasUnflushedWrites());
    EXPECT_EQ(store.Get("coins"), "250");  // unflushed writes are visible
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnflushedWrites());
    EXPECT_TRUE(store.Flush());  // nothing to flush is fine
  }
  SqliteKeyValueStore reopened(dir.Path() / "nested");
  EXPECT_EQ(reopened.Path(), dir.Path() / "nested" / "store.sqlite3");
  EXPECT_EQ(reopened.Get("coins"), "250");
  EXPECT_EQ(reopened.Get("empty"), "");
  EXPECT_TRUE(reopened.Has("empty"));
  EXPECT_EQ(reopened.Get("big"), big);
  EXPECT_EQ(reopened.Get("odd"), odd);
  EXPECT_FALSE(reopened.Has("gone"));
}

TEST(SqliteKeyValueStoreTest, CleanShutdownCommitsUnflushedWrites) {
  TempDir dir;
  {
    SqliteKeyValueStore store(dir.Path());
    // There is no Flush here, so the value can reach the file only through the destructor at the
    // end of this scope.
    ASSERT_TRUE(store.Set("k", "v"));
  }
  SqliteKeyValueStore reopened(dir.Path());
  EXPECT_EQ(reopened.Get("k"), "v");
}

// A child process writes and flushes, writes more without flushing, then dies without any
// clean-up. The parent must find exactly the flushed values: no unflushed write, no torn value.
enum class Death { Exit, Kill };

// Runs the same crash once for each way of dying, given as the test parameter.
class SqliteCrashTest : public ::testing::TestWithParam<Death> {};

TEST_P(SqliteCrashTest, CrashLosesOnlyTheUnflushedWrites) {
  TempDir dir;
  // A million bytes span many database pages, and the two values differ in every byte, so a
  // half-replaced value could not compare equal to the flushed one.
  const std::string flushedBig(1'000'000, 'a');
  const std::string unflushedBig(1'000'000, 'b');
  // The store is opened in the child after the fork and in the parent after the child has ended,
  // because an SQLite connection must not be carried across a fork.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    int code = 0;
    {
      SqliteKeyValueStore store(dir.Path());
      // The chain stops at the first failure, and the exit code 3 then tells the parent that the
      // writes, not the recovery, went wrong.
      bool ok = store.Set("level", "3").Ok() && store.Set("big", flushedBig).Ok() && store.Set("stays", "yes").Ok() &&
                store.Flush().Ok();
      ok = ok && store.Set("level", "4").Ok() && store.Set("big", unflushedBig).Ok() && store.Set("new", "x").Ok() &&
           store.Delete("stays").Ok();
      code = ok ? 0 : 3;
      // Dies inside the store's scope, so its destructor cannot run. A killed process has no exit
      // code, so in this case the parent checks the signal instead.
      if (GetParam() == Death::Kill) raise(SIGKILL);
      _exit(code);  // no destructors: the store never commits the second batch
    }
  }
  int status = 0;
  // Waits until the child is gone, so that its connection and locks are gone too before the file
  // is opened again.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (GetParam() == Death::Kill) {
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
  } else {
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child's writes failed";
  }

  SqliteKeyValueStore reopened(dir.Path());
  EXPECT_EQ(reopened.Get("level"), "3");
  EXPECT_EQ(reopened.Get("big"), flushedBig);
  EXPECT_EQ(reopened.Get("stays"), "yes");
  EXPECT_FALSE(reopened.Has("new"));
  // And the store goes on working after the crash.
  ASSERT_TRUE(reopened.Set("level", "5"));
  ASSERT_TRUE(reopened.Flush());
  EXPECT_EQ(reopened.Get("level"), "5");
}

INSTANTIATE_TEST_SUITE_P(ExitAndKill, SqliteCrashTest, ::testing::Values(Death::Exit, Death::Kill),
                         [](const auto& param) { return param.param == Death::Exit ? "Exit" : "SigKill"; });

TEST(SqliteKeyValueStoreTest, OpenErrorsNameTheFileAndLeaveItAlone) {
  TempDir dir;
  {
    std::ofstream(dir.Path() / "store.sqlite3") << "this is not a database, and it is the player's file\n";
  }
  try {
    SqliteKeyValueStore store(dir.Path());
    // FAIL returns from the test rather than throwing, so the catch below cannot swallow it.
    FAIL() << "opened a file that is not a database";
  } catch (const KeyValueStoreError& e) {
    EXPECT_NE(std::string(e.what()).find((dir.Path() / "store.sqlite3").string()), std::string::npos) << e.what();
  }
  std::ifstream in(dir.Path() / "store.sqlite3");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "this is not a database, and it is the player's file");

  // A data directory that is a file.
  { std::ofstream(dir.Path() / "plain-file") << "x"; }
  try {
    SqliteKeyValueStore store(dir.Path() / "plain-file");
    FAIL() << "opened a store inside a file";
  } catch (const KeyValueStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("plain-file"), std::string::npos) << e.what();
  }
}

TEST(SqliteKeyValueStoreTest, WriteFailsClearlyWhileAnotherProcessHoldsTheLockAndWorksAfter) {
  TempDir dir;
  // With a timeout of 0 a locked database fails at once instead of being waited for.
  SqliteKeyValueStore store(dir.Path(), {.busyTimeoutMs = 0});
  ASSERT_TRUE(store.Set("a", "1"));
  // Ends the store's pending write before the other connection asks for the lock, and makes "1"
  // the value to fall back on.
  ASSERT_TRUE(store.Flush());

  // Another connection (a tool, say) takes the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.Path() / "store.sqlite3").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock straight away, without having to write anything.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // The lock is reported by Set itself, not put off until Flush, and the old value stays readable.
  Status status = store.Set("a", "2");
  EXPECT_FALSE(status);
  EXPECT_NE(status.Message().find("store.sqlite3"), std::string::npos) << status.Message();
  EXPECT_EQ(store.Get("a"), "1");

  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // The same store recovers once the lock is released; it does not have to be reopened.
  ASSERT_TRUE(store.Set("a", "2"));
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.Get("a"), "2");
}

}  // namespace
}  // namespace cw
