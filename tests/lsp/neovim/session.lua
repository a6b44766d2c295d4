-- Drives Neovim's built-in LSP client (0.7) against quelmark-cli lsp: opens the file, waits for
-- the offline diagnostics, applies a quick fix, asks the model to check a paragraph, applies its
-- "Apply all", writes the file and quits. What it saw goes to the report file as JSON.
-- Arguments come in the environment: QUELMARK_CLI, NOTES_FILE, REPORT_FILE, FIX_WORD, FIX_TO,
-- CHECK_LINE (0-based), FILETYPE (optional).
local env = vim.env
local report = { diagnostics = {}, model = {}, errors = {}, messages = {} }

local function finish()
  local file = io.open(env.REPORT_FILE, "w")
  file:write(vim.fn.json_encode(report))
  file:close()
  vim.cmd("qall!")
end

local function fail(message)
  table.insert(report.errors, message)
  finish()
end

local client_id = vim.lsp.start_client({
  name = "quelmark",
  cmd = { env.QUELMARK_CLI, "lsp" },
  root_dir = vim.fn.fnamemodify(env.NOTES_FILE, ":h"),
  init_options = { quelmark = { diagnosticDelay = 0 } },
  handlers = {
    ["window/showMessage"] = function(_, result)
      table.insert(report.messages, result.message)
    end,
  },
})
if not client_id then
  return fail("the server did not start")
end

vim.cmd("edit " .. vim.fn.fnameescape(env.NOTES_FILE))
if env.FILETYPE and env.FILETYPE ~= "" then
  vim.bo.filetype = env.FILETYPE
end
local bufnr = vim.api.nvim_get_current_buf()
vim.lsp.buf_attach_client(bufnr, client_id)
local client = vim.lsp.get_client_by_id(client_id)

local function diagnostics(source)
  local found = {}
  for _, d in ipairs(vim.diagnostic.get(bufnr)) do
    if d.source == source then
      table.insert(found, d)
    end
  end
  return found
end

if not vim.wait(60000, function() return #diagnostics("quelmark") > 0 end, 20) then
  return fail("no diagnostics arrived")
end
for _, d in ipairs(diagnostics("quelmark")) do
  table.insert(report.diagnostics, { line = d.lnum, col = d.col, message = d.message, code = d.code })
end

local function actions_at(line, col)
  local params = {
    textDocument = vim.lsp.util.make_text_document_params(bufnr),
    range = { start = { line = line, character = col }, ["end"] = { line = line, character = col } },
    context = { diagnostics = {} },
  }
  local answers = vim.lsp.buf_request_sync(bufnr, "textDocument/codeAction", params, 30000) or {}
  local actions = {}
  for _, answer in pairs(answers) do
    for _, action in ipairs(answer.result or {}) do
      table.insert(actions, action)
    end
  end
  return actions
end

local function titled(actions, title)
  for _, action in ipairs(actions) do
    if action.title == title then
      return action
    end
  end
end

-- The quick fix on the misspelled word.
local target
for _, d in ipairs(diagnostics("quelmark")) do
  local line = vim.api.nvim_buf_get_lines(bufnr, d.lnum, d.lnum + 1, false)[1]
  if line:sub(d.col + 1, d.end_col) == env.FIX_WORD then
    target = d
  end
end
if not target then
  return fail("no diagnostic on " .. env.FIX_WORD)
end
local fix = titled(actions_at(target.lnum, target.col), "Replace with “" .. env.FIX_TO .. "”")
if not fix then
  return fail("no quick fix to " .. env.FIX_TO)
end
vim.lsp.util.apply_workspace_edit(fix.edit, client.offset_encoding)

-- The model's check of the paragraph at the cursor, and all of its fixes at once.
local check_line = tonumber(env.CHECK_LINE)
local check = titled(actions_at(check_line, 1), "Check with Quelmark")
if not check or check.disabled then
  return fail("no enabled model check")
end
local done = false
client.request("workspace/executeCommand", check.command, function() done = true end, bufnr)
if not vim.wait(60000, function() return done and #diagnostics("quelmark (model)") > 0 end, 20) then
  return fail("the model's diagnostics did not arrive")
end
for _, d in ipairs(diagnostics("quelmark (model)")) do
  table.insert(report.model, { line = d.lnum, col = d.col, message = d.message })
end
local first = diagnostics("quelmark (model)")[1]
local apply_all = titled(actions_at(first.lnum, first.col), "Apply all")
if not apply_all then
  return fail("no Apply all")
end
vim.lsp.util.apply_workspace_edit(apply_all.edit, client.offset_encoding)

vim.cmd("write")
finish()
