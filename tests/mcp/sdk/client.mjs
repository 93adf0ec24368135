// Drives lorikeet-cli mcp with the official MCP TypeScript SDK client, the way
// an assistant does, and with raw lines for what a well-behaved client never
// sends. node client.mjs LORIKEET_CLI FOLDER (FOLDER holds sample.ng and sub/copy.NG)
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import { LATEST_PROTOCOL_VERSION } from "@modelcontextprotocol/sdk/types.js";

const [cli, folder] = process.argv.slice(2);
const sample = "sample.ng";  // guides are named from the folder given

const transport = new StdioClientTransport({ command: cli, args: ["mcp", folder], stderr: "pipe" });
const client = new Client({ name: "lorikeet-test", version: "1.0.0" });
await client.connect(transport);
const stderr = [];
transport.stderr.on("data", (chunk) => stderr.push(chunk));
assert.equal(client.getServerVersion().name, "lorikeet-cli");
assert.deepEqual(client.getServerCapabilities().tools, { listChanged: false });
console.log(`initialized: the SDK asked for ${LATEST_PROTOCOL_VERSION}`);

// Every tool with a description and both schemas; the SDK checks each
// structuredContent against its outputSchema as it takes the answer.
const { tools } = await client.listTools();
assert.deepEqual(tools.map((t) => t.name), ["list_guides", "guide_menus", "read_entry", "search", "lookup"]);
for (const tool of tools) {
  assert.ok(tool.description.length > 20, tool.name);
  assert.equal(tool.inputSchema.type, "object");
  assert.equal(tool.outputSchema.type, "object");
}

async function call(name, args) {
  const result = await client.callTool({ name, arguments: args });
  assert.equal(result.isError, false, `${name}: ${JSON.stringify(result.content)}`);
  assert.deepEqual(JSON.parse(result.content[0].text), result.structuredContent, name);
  return result.structuredContent;
}
async function refused(name, args, words) {
  const result = await client.callTool({ name, arguments: args });
  assert.equal(result.isError, true, `${name} ${JSON.stringify(args)}`);
  assert.match(result.content[0].text, words);
  assert.equal(result.structuredContent, undefined);
}

const listed = await call("list_guides", {});
assert.deepEqual(listed.guides.map((g) => g.path), [sample, "sub/copy.NG"]);
assert.equal(listed.guides[0].title, "Lorikeet Sample Guide");
assert.ok(listed.guides[0].entries > 1 && listed.guides[0].size > 1000);

const { menus } = await call("guide_menus", { guide: sample });
assert.equal(menus[0].items[1].caption, "Welcome");
const welcome = menus[0].items[1].offset;

const entry = await call("read_entry", { guide: sample, offset: welcome });
const shown = execFileSync(cli, ["show", "--plain", `${folder}/${sample}`, String(welcome)], { encoding: "utf8" });
assert.equal(entry.lines.map((l) => `${l}\n`).join(""), shown);
assert.equal(entry.previous, null);
assert.ok(entry.next > 0);
assert.deepEqual(entry.see_also.map((s) => s.caption), ["Reading", "Keys"]);
const followed = await call("read_entry", { guide: sample, offset: entry.links[0].offset });
assert.equal(followed.lines[0], "Reading a guide");

const found = await call("search", { pattern: "guide", case_sensitive: false, limit: 3 });
const printed = execFileSync(cli, ["search", "--json", "-i", "guide", folder], { encoding: "utf8" })
  .trim().split("\n").map((l) => JSON.parse(l)).filter((l) => l.type === "match")
  .map((m) => ({ guide: m.path.slice(folder.length + 1), offset: m.offset, line: m.line, text: m.text }));
assert.equal(found.total, printed.length);
assert.deepEqual(found.hits, printed.slice(0, 3));
const regex = await call("search", { pattern: "^Lorikeet", regex: true, whole_words: true, guide: sample });
assert.ok(regex.total >= 1 && regex.hits.every((h) => h.guide === sample && h.text.startsWith("Lorikeet")));

const looked = await call("lookup", { name: "keys", limit: 2 });
assert.equal(looked.entries.length, 2);
assert.equal(looked.entries[0].name, "Keys");

// The tool's faults are results the assistant reads.
await refused("read_entry", { guide: "/etc/passwd", offset: 0 }, /not one of the guides/);
await refused("guide_menus", { guide: "../outside.ng" }, /not one of the guides/);
await refused("guide_menus", { guide: `${folder}/${sample}` }, /not one of the guides/);
await refused("read_entry", { guide: sample, offset: welcome + 1 }, /No entry starts at offset/);
await refused("read_entry", { guide: sample }, /'offset' is missing/);
await refused("search", { pattern: "(", regex: true }, /./);
await refused("lookup", { name: "x", limit: 5000 }, /'limit' must be a whole number from 1 to 1000/);

// The protocol's faults are JSON-RPC errors, and the session goes on.
await assert.rejects(client.callTool({ name: "frobnicate", arguments: {} }), (e) => e.code === -32602);
await assert.rejects(client.request({ method: "resources/list" }, (await import("@modelcontextprotocol/sdk/types.js")).ListResourcesResultSchema),
  (e) => e.code === -32601);
await client.ping();
await client.close();
assert.equal(Buffer.concat(stderr).toString(), "");
console.log("the SDK client: every tool and every fault answered");

// Raw lines: not JSON, too large, the older protocol; every answer one JSON line.
function raw(lines) {
  return new Promise((resolve, reject) => {
    const child = spawn(cli, ["mcp", folder], { stdio: ["pipe", "pipe", "pipe"] });
    let out = "", err = "";
    child.stdout.on("data", (d) => (out += d));
    child.stderr.on("data", (d) => (err += d));
    child.on("error", reject);
    child.on("close", (code) => resolve({ code, answers: out.split("\n").filter((l) => l).map((l) => JSON.parse(l)), err }));
    for (const line of lines) child.stdin.write(line + "\n");
    child.stdin.end();
  });
}
const init = (version) => JSON.stringify({ jsonrpc: "2.0", id: 1, method: "initialize",
  params: { protocolVersion: version, capabilities: {}, clientInfo: { name: "raw", version: "1" } } });
const ping = (id) => JSON.stringify({ jsonrpc: "2.0", id, method: "ping" });
const r = await raw([init("2024-11-05"), "{not json", ping(2), `{"jsonrpc":"2.0","id":3,"method":"ping","params":{"pad":"${"x".repeat(1 << 20)}"}}`,
  ping(4), JSON.stringify({ jsonrpc: "2.0", id: 5, method: "tools/list" }),
  JSON.stringify({ jsonrpc: "2.0", id: 6, method: "tools/call", params: { name: "list_guides", arguments: {} } })]);
assert.equal(r.code, 0);
assert.equal(r.answers[0].result.protocolVersion, "2024-11-05");
assert.equal(r.answers[1].error.code, -32700);
assert.equal(r.answers[2].id, 2);
assert.equal(r.answers[3].error.code, -32600);
assert.match(r.answers[3].error.message, /1 MB/);
assert.equal(r.answers[4].id, 4);
assert.ok(r.answers[5].result.tools.every((t) => t.outputSchema === undefined));
assert.equal(r.answers[6].result.structuredContent, undefined);
assert.equal(JSON.parse(r.answers[6].result.content[0].text).guides.length, 2);
assert.equal(r.answers.length, 7);
assert.match(r.err, /larger than 1 MB/);
console.log("raw lines: not JSON, too large and the older protocol answered");
