print("shapes.solid init runs")
